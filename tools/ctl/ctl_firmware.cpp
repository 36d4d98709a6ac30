/*
 * Runs a firmware upload for delvoctl. The upload's signals feed a stderr progress line and any
 * failure message, and the awaited result picks the exit code.
 */
#include "ctl_firmware.h"

#include "ctl_command.h"
#include "ctl_progress.h"
#include "firmware/firmware_upload.h"

bool firmwareOperandsFit(const QStringList &operands)
{
    return operands.size() == 2 && operands[0] == QLatin1String("update");
}

QCoro::Task<int> runFirmwareCommand(Network &network, OscRegistry &registry, QStringList operands,
                                    FirmwareTiming timing, QTextStream &out, QTextStream &err)
{
    FirmwareUpload upload(network, registry, timing);
    CtlProgress progress(err, QStringLiteral("firmware upload"));
    // Progress is shown only while the stage is uploading. Both connections use upload as their
    // context, so they end with it.
    QObject::connect(&upload, &FirmwareUpload::changed, &upload, [&] {
        if (upload.stage() == FirmwareStage::uploading)
            progress(upload.progress());
    });
    QObject::connect(&upload, &FirmwareUpload::failed, &upload,
                     [&](const QString &message) { err << "delvoctl: " << message << Qt::endl; });
    // operands[1] is the image path, which is present once firmwareOperandsFit has accepted the
    // operands. When the result is false, the reason arrives through failed.
    if (!co_await upload.upload(operands[1]))
        co_return ctl_exit::noDevice;
    out << "firmware sent (" << upload.totalBytes() << " bytes); the device is rebooting" << Qt::endl;
    co_return ctl_exit::ok;
}

/*
 * Carries out flash read and usage for delvoctl. parseCtlInteger checks the operands in
 * flashOperandsFit and converts them again in runFlashCommand. runFlashCommand reads the range
 * through NorClient with a stderr progress line and writes it to the file. runUsageCommand prints
 * one line per region from collectRegionUsage.
 */
#include "ctl_flash.h"

#include "assets/asset_error_text.h"
#include "assets/flash_error.h"
#include "ctl_command.h"
#include "ctl_progress.h"
#include "platform/files.h"
#include "registry/request_reply.h"

// Accepts "4096" and "0x1000" alike, giving 4096. Rejects a bare "0x", negatives such as "-1" or
// "0x-1", and anything toLongLong cannot read.
std::optional<qint64> parseCtlInteger(const QString &text)
{
    bool ok = false;
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const qint64 value = hex ? text.mid(2).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    if (!ok || value < 0 || (hex && text.size() == 2))
        return std::nullopt;
    return value;
}

bool flashOperandsFit(const QStringList &operands)
{
    return operands.size() == 4 && operands[0] == QLatin1String("read") && parseCtlInteger(operands[1])
           && parseCtlInteger(operands[2]);
}

QCoro::Task<int> runFlashCommand(Network &network, OscRegistry &registry, QStringList operands, NorTiming timing,
                                 QTextStream &out, QTextStream &err)
{
    // These dereferences rely on flashOperandsFit having already accepted the operands.
    const qint64 start = *parseCtlInteger(operands[1]);
    const qint64 length = *parseCtlInteger(operands[2]);
    const QString path = operands[3];
    NorClient nor(network, registry, timing);
    QByteArray bytes;
    // Flash failures and timeouts both end as exit 1 with assetErrorText's wording. The file is
    // written only after the whole range has arrived.
    try {
        bytes = co_await nor.read(start, length, CtlProgress(err, QStringLiteral("flash read")));
    } catch (const FlashError &e) {
        err << "delvoctl: " << assetErrorText(e) << Qt::endl;
        co_return ctl_exit::noDevice;
    } catch (const TimeoutError &e) {
        err << "delvoctl: " << assetErrorText(e) << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    try {
        files::writeBytes(path, bytes);
    } catch (const DelvoError &e) {
        err << "delvoctl: " << e.message() << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    out << bytes.size() << " bytes written to " << path << Qt::endl;
    co_return ctl_exit::ok;
}

QCoro::Task<int> runUsageCommand(Network &network, OscRegistry &registry, RegionUsageTiming timing, QTextStream &out,
                                 QTextStream &err)
{
    const QList<RegionUsage> usages = co_await collectRegionUsage(network, registry, timing);
    // An empty list is taken as the device not answering.
    if (usages.isEmpty()) {
        err << "delvoctl: no reply to /assets/usage" << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    // A region without a known capacity prints "-" in its last column.
    for (const RegionUsage &u : usages) {
        out << u.name << '\t' << u.usedBytes << '\t'
            << (u.capacityBytes ? QString::number(*u.capacityBytes) : QStringLiteral("-")) << Qt::endl;
    }
    co_return ctl_exit::ok;
}

/*
 * Implements delvoctl's lut subcommands on the color_lut steps the colour card also uses. export
 * reads a send's colour page and writes a .cube file. import reads and plans a .cube and uploads
 * it to send 1. status asks for the active LUT, and clear sends a clear. lutOperandsFit checks
 * operands with parseExport, and runLutCommand then dereferences that result, so it needs operands
 * that fit.
 */
#include "ctl_lut.h"

#include "assets/asset_error_text.h"
#include "assets/nor_client.h"
#include "colour/color_lut_transfer.h"
#include "ctl_progress.h"
#include "platform/file_dialogs.h"

#include <QFileInfo>

namespace {

// parseSend accepts only 1 through kSendCount.
constexpr int kSendCount = 3; // the device's overlay sends

// The parsed export line: the send number, 1 to 3, and the target .cube path.
struct ExportOperands {
    int send = 0;
    QString file;
};

std::optional<int> parseSend(const QString &text)
{
    bool ok = false;
    const int send = text.toInt(&ok);
    return ok && send >= 1 && send <= kSendCount ? std::optional<int>(send) : std::nullopt;
}

// "export --send N FILE", the option before or after the file, also as "--send=N".
std::optional<ExportOperands> parseExport(const QStringList &operands)
{
    if (operands.value(0) != QLatin1String("export"))
        return std::nullopt;
    ExportOperands parsed;
    std::optional<int> send;
    for (qsizetype i = 1; i < operands.size(); ++i) {
        const QString &a = operands[i];
        // "--send" is six characters, so a longer operand here is the joined form, and its value
        // starts after the '=' at index 6. "--send=2" gives "2", while "--send=" gives an empty
        // text that parseSend rejects.
        if (a == QLatin1String("--send") || a.startsWith(QLatin1String("--send="))) {
            // A second --send rejects the line rather than overriding the first.
            if (send)
                return std::nullopt;
            const bool joined = a.size() > 6;
            // The separate form needs a following operand to read N from.
            if (!joined && i + 1 >= operands.size())
                return std::nullopt;
            send = parseSend(joined ? a.mid(7) : operands[++i]);
            if (!send)
                return std::nullopt;
        } else if (parsed.file.isEmpty()) {
            // The first other operand is the file; a second one does not fit.
            parsed.file = a;
        } else {
            return std::nullopt;
        }
    }
    // Both the send and the file are required, in either order.
    if (!send || parsed.file.isEmpty())
        return std::nullopt;
    parsed.send = *send;
    return parsed;
}

QCoro::Task<int> exportToFile(NorClient nor, ExportOperands operands, QTextStream &out, QTextStream &err,
                              ColorLutTiming timing)
{
    try {
        // Writing the file is inside the try, so a write failure is reported as an export failure
        // too.
        const CubeLut lut = co_await color_lut::exportColorPage(nor, operands.send, timing);
        color_lut::writeCubeFile(operands.file, lut);
    } catch (const std::exception &e) {
        err << color_lut::exportFailedNotice(e) << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    out << color_lut::exportedNotice(operands.file) << Qt::endl;
    co_return ctl_exit::ok;
}

QCoro::Task<int> importFromFile(NorClient nor, QString path, QTextStream &out, QTextStream &err, ColorLutTiming timing)
{
    try {
        const OpenedFile file{path, QFileInfo(path).fileName(), std::nullopt};
        const LutImportPlan plan = color_lut::planImport(color_lut::readCubeFile(file), file.name);
        // The plan's notice goes to stderr before the upload starts, which leaves stdout for the
        // final active notice alone.
        err << color_lut::uploadingNotice(plan) << Qt::endl;
        const auto progress = ctlProgress(err, QStringLiteral("Upload LUT \"") + plan.name + u'"');
        co_await color_lut::importLut(nor, plan, progress, timing);
        out << color_lut::activeNotice(plan.name) << Qt::endl;
    } catch (const std::exception &e) {
        err << color_lut::importFailedNotice(e) << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    co_return ctl_exit::ok;
}

QCoro::Task<int> printStatus(NorClient nor, QTextStream &out, QTextStream &err, ColorLutTiming timing)
{
    try {
        const std::optional<QString> active = co_await color_lut::activeLut(nor, timing);
        // Prints "none" when the device reports no imported LUT.
        out << active.value_or(QStringLiteral("none")) << Qt::endl;
    } catch (const std::exception &e) {
        err << "delvoctl: " << assetErrorText(e) << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    co_return ctl_exit::ok;
}

} // namespace

QString lutUsage()
{
    return QStringLiteral(
        "  lut export --send N FILE.cube  save send N's colour page (N = 1, 2 or 3) as a 33-point .cube\n"
        "  lut import FILE.cube    upload a .cube as send 1's 3D LUT and apply it (grade wheels bypassed)\n"
        "  lut status              the name of send 1's imported LUT, or \"none\"\n"
        "  lut clear               drop send 1's imported LUT (grade wheels re-engaged)\n");
}

bool lutOperandsFit(const QStringList &operands)
{
    const QString sub = operands.value(0);
    if (sub == QLatin1String("export"))
        return parseExport(operands).has_value();
    if (sub == QLatin1String("import"))
        return operands.size() == 2;
    return (sub == QLatin1String("status") || sub == QLatin1String("clear")) && operands.size() == 1;
}

QCoro::Task<int> runLutCommand(Network &network, OscRegistry &registry, QStringList operands, QTextStream &out,
                               QTextStream &err, CtlTiming timing)
{
    NorClient nor(network, registry, timing.flash);
    const QString sub = operands[0];
    // Each branch relies on lutOperandsFit: export dereferences parseExport's result, and import
    // reads operands[1].
    if (sub == QLatin1String("export"))
        co_return co_await exportToFile(nor, *parseExport(operands), out, err, timing.colorLut);
    if (sub == QLatin1String("import"))
        co_return co_await importFromFile(nor, operands[1], out, err, timing.colorLut);
    if (sub == QLatin1String("status"))
        co_return co_await printStatus(nor, out, err, timing.colorLut);
    // Anything past status is clear. clearLut is a plain call that is not awaited, so this path
    // returns 0 once it returns.
    color_lut::clearLut(network);
    out << color_lut::clearedNotice() << Qt::endl;
    co_return ctl_exit::ok;
}

/*
 * Implements the font subcommands of delvoctl on top of font_flows and asset_listing through one
 * NorClient. fontOperandsFit validates with parseUpload and parseIndex, and runFontCommand later
 * dereferences their results without checking, so runFontCommand expects operands that already
 * fit. Any std::exception escaping a subcommand is caught in runFontCommand and becomes exit 1.
 */
#include "ctl_font.h"

#include "assets/asset_error_text.h"
#include "assets/asset_listing.h"
#include "assets/font_flows.h"
#include "assets/font_upload_check.h"
#include "assets/nor_client.h"
#include "ctl_progress.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"

#include <QFileInfo>

namespace {

// The parsed upload: the font file path, plus the names given on the command line, each absent
// when not given.
struct UploadOperands {
    QString file;
    std::optional<QString> family;
    std::optional<QString> variant;
};

// "upload FILE [--family F] [--variant V]", also with "--family=F".
std::optional<UploadOperands> parseUpload(const QStringList &operands)
{
    // value(0) gives an empty string on an empty list, so an empty operand list is rejected here
    // too.
    if (operands.value(0) != QLatin1String("upload"))
        return std::nullopt;
    UploadOperands parsed;
    for (qsizetype i = 1; i < operands.size(); ++i) {
        const QString &a = operands[i];
        std::optional<QString> *option = nullptr;
        QString name;
        // Matches the bare option or the option followed by '=', so "--family=Sans" and "--family
        // Sans" both set family, while "--familyX" counts as the file.
        for (const char *known : {"--family", "--variant"}) {
            if (a == QLatin1String(known) || a.startsWith(QLatin1String(known) + u'=')) {
                option = QLatin1String(known) == QLatin1String("--family") ? &parsed.family : &parsed.variant;
                name = QLatin1String(known);
            }
        }
        // Any operand that is not one of the options is the file, and a second such operand
        // rejects the whole line. A repeated option keeps its last value.
        if (!option) {
            if (!parsed.file.isEmpty())
                return std::nullopt;
            parsed.file = a;
        } else if (a.size() > name.size()) {
            *option = a.mid(name.size() + 1);
        } else if (i + 1 < operands.size()) {
            *option = operands[++i];
        } else {
            // An option given as the last operand, with no '=', has no value to take.
            return std::nullopt;
        }
    }
    // A line of options alone, with no file, does not fit.
    if (parsed.file.isEmpty())
        return std::nullopt;
    return parsed;
}

// Accepts only what toInt reads as an int of 0 or more, so "-1" and "2a" are rejected.
std::optional<int> parseIndex(const QString &text)
{
    bool ok = false;
    const int index = text.toInt(&ok);
    return ok && index >= 0 ? std::optional<int>(index) : std::nullopt;
}

QCoro::Task<int> listFonts(NorClient &nor, QTextStream &out, const CtlTiming &timing)
{
    // Prints one tab-separated line per font. An empty list prints nothing and still exits 0.
    const QList<AssetFile> fonts = co_await asset_listing::fonts(nor, timing.assets.query);
    for (const AssetFile &f : fonts)
        out << f.index << '\t' << f.name << '\t' << f.size << '\t' << f.detail << Qt::endl;
    co_return ctl_exit::ok;
}

QCoro::Task<int> uploadFont(NorClient &nor, UploadOperands operands, QTextStream &out, QTextStream &err)
{
    // An unreadable file (an AssetNotice) and a file that fontUploadProblem rejects both become
    // one problem message, printed before anything reaches the device.
    std::optional<QString> problem;
    QByteArray file;
    try {
        file = font_flows::readFile(OpenedFile{operands.file, QFileInfo(operands.file).fileName(), std::nullopt});
        problem = fontUploadProblem(file);
    } catch (const AssetNotice &notice) {
        problem = notice.message();
    }
    if (problem) {
        err << "Font upload: " << *problem << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    // Names given on the command line win over those proposed from the file path.
    const FontNames proposed = proposedFontNames(operands.file);
    const QString family = operands.family.value_or(proposed.family);
    const QString variant = operands.variant.value_or(proposed.variant);
    const QString title = font_flows::uploadTitle(family);
    try {
        co_await font_flows::upload(nor, family, variant, file, ctlProgress(err, title));
    } catch (const std::exception &e) {
        err << title << " failed: " << assetErrorText(e) << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    out << title << QString::fromUtf8(" — done") << Qt::endl;
    co_return ctl_exit::ok;
}

QCoro::Task<int> downloadFont(NorClient &nor, int index, QString path, QTextStream &out, const CtlTiming &timing)
{
    // A failure of the download or of writeBytes is not caught here; runFontCommand catches it.
    const DownloadedAsset font = co_await font_flows::download(nor, index, timing.assets.query);
    files::writeBytes(path, font.bytes);
    out << "saved " << path << " (" << font.bytes.size() << " bytes)" << Qt::endl;
    co_return ctl_exit::ok;
}

} // namespace

QString fontUsage()
{
    return QStringLiteral(
        "  font list               the device's fonts: index, family, size, variant (tab-separated)\n"
        "  font upload FILE.ttf [--family F] [--variant V]\n"
        "                          add a TrueType font; names default to those from the file name\n"
        "  font delete INDEX       remove a font\n"
        "  font download INDEX FILE  save a font's TrueType file\n");
}

bool fontOperandsFit(const QStringList &operands)
{
    const QString sub = operands.value(0);
    if (sub == QLatin1String("list"))
        return operands.size() == 1;
    if (sub == QLatin1String("upload"))
        return parseUpload(operands).has_value();
    if (sub == QLatin1String("delete"))
        return operands.size() == 2 && parseIndex(operands[1]);
    if (sub == QLatin1String("download"))
        return operands.size() == 3 && parseIndex(operands[1]);
    return false;
}

QCoro::Task<int> runFontCommand(Network &network, OscRegistry &registry, QStringList operands, QTextStream &out,
                                QTextStream &err, CtlTiming timing)
{
    NorClient nor(network, registry, timing.flash);
    const QString sub = operands.value(0);
    try {
        if (sub == QLatin1String("list"))
            co_return co_await listFonts(nor, out, timing);
        if (sub == QLatin1String("upload"))
            co_return co_await uploadFont(nor, *parseUpload(operands), out, err);
        // After fit checking only delete and download remain, and both take the index as their
        // first operand.
        const int index = *parseIndex(operands.value(1));
        if (sub == QLatin1String("delete")) {
            co_await font_flows::remove(nor, index, ctlProgress(err, QStringLiteral("Delete font %1").arg(index)));
            co_return ctl_exit::ok;
        }
        // Any subcommand other than list, upload and delete ends here, which with fitting operands
        // means download.
        co_return co_await downloadFont(nor, index, operands.value(2), out, timing);
    } catch (const std::exception &e) {
        err << assetErrorText(e) << Qt::endl;
    }
    co_return ctl_exit::noDevice;
}

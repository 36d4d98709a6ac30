/*
 * Runs the delvoctl sprite subcommands over a NorClient passed in by value. spriteOperandsFit
 * validates the operand count and, for delete and download, that the index parses;
 * runSpriteCommand relies on this when it dereferences the index, and treats anything other than
 * list, download and delete as upload. TerminalProgress adapts the sprite flows' ProgressHost
 * calls to the terminal: progress as whole ten-percent lines on stderr, notices on stdout or
 * stderr depending on success. An exception of any type becomes flowErrorText on stderr and exit
 * noDevice.
 */
#include "ctl_sprite.h"

#include "assets/progress_host.h"
#include "assets/sprite_flows.h"
#include "assets/sprite_store.h"
#include "ctl_command.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Same rule as for preset slots: "7" gives 7, "-3" or "x" give nothing.
std::optional<int> parseIndex(const QString &text)
{
    bool ok = false;
    const int index = text.toInt(&ok);
    return ok && index >= 0 ? std::optional<int>(index) : std::nullopt;
}

// Progress as whole-ten-percent lines on stderr (a log file stays readable), the outcome on stdout
// or stderr.
class TerminalProgress : public ProgressHost {
public:
    TerminalProgress(QTextStream &out, QTextStream &err) : _out(out), _err(err) {}

    // Each opening resets _lastTenth, so a new title always gets its own 0 % line.
    void openProgress(const QString &title) override
    {
        _title = title;
        _lastTenth = -1;
        setProgress(0);
    }
    void setProgress(double fraction) override
    {
        // Clamped, then floored: 0.37 gives 3 and prints 30 %, 1.2 gives 10 and prints 100 %. Any
        // change of tenth prints, a step backwards included.
        const int tenth = int(std::floor(std::clamp(fraction, 0.0, 1.0) * 10));
        if (tenth == _lastTenth)
            return;
        _lastTenth = tenth;
        _err << _title << ' ' << tenth * 10 << '%' << Qt::endl;
    }
    void closeProgress() override {}
    void showNotice(const QString &text, bool success) override
    {
        (success ? _out : _err) << text << Qt::endl;
    }

private:
    QTextStream &_out;
    QTextStream &_err;
    QString _title;
    int _lastTenth = -1;
};

// The index printed is the record's position in the catalog, counted from 0.
QCoro::Task<int> list(NorClient nor, QTextStream &out)
{
    const QList<SpriteCatalogRecord> records = co_await SpriteStore(nor).catalog();
    for (qsizetype i = 0; i < records.size(); ++i) {
        const SpriteCatalogRecord &r = records[i];
        out << i << '\t' << r.name << '\t' << r.dataLength << '\t' << r.width << " x " << r.height << '\n';
    }
    // The lines end with a plain newline, so one flush pushes them all out at the end.
    out.flush();
    co_return ctl_exit::ok;
}

QCoro::Task<int> download(NorClient nor, int index, QString path, QTextStream &out, QTextStream &err)
{
    const auto sprite = co_await downloadSprite(nor, index);
    // A missing sprite is reported here rather than thrown, and exits noDevice like a device
    // failure.
    if (!sprite) {
        err << "delvoctl: no sprite " << index << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    files::writeBytes(path, sprite->png);
    out << "saved " << path << " (" << sprite->png.size() << " bytes)" << Qt::endl;
    co_return ctl_exit::ok;
}

} // namespace

bool spriteOperandsFit(const QStringList &operands)
{
    const QString sub = operands.value(0);
    if (sub == QLatin1String("list"))
        return operands.size() == 1;
    if (sub == QLatin1String("upload"))
        return operands.size() == 2;
    if (sub == QLatin1String("delete"))
        return operands.size() == 2 && parseIndex(operands[1]);
    if (sub == QLatin1String("download"))
        return operands.size() == 3 && parseIndex(operands[1]);
    return false;
}

QCoro::Task<int> runSpriteCommand(NorClient nor, QStringList operands, QTextStream &out, QTextStream &err)
{
    const QString sub = operands.value(0);
    TerminalProgress progress(out, err);
    try {
        if (sub == QLatin1String("list"))
            co_return co_await list(nor, out);
        if (sub == QLatin1String("download"))
            co_return co_await download(nor, *parseIndex(operands[1]), operands[2], out, err);
        if (sub == QLatin1String("delete"))
            co_return co_await deleteSpriteFlow(progress, nor, *parseIndex(operands[1])) ? ctl_exit::ok : ctl_exit::noDevice;
        // upload
        const QString path = operands[1];
        // If spriteFromFile throws, nothing has been sent yet and the catch below reports it.
        SpriteAsset sprite = spriteFromFile(OpenedFile{path, QFileInfo(path).fileName(), std::nullopt});
        co_return co_await uploadSprite(progress, nor, std::move(sprite)) ? ctl_exit::ok : ctl_exit::noDevice;
    } catch (...) {
        err << "delvoctl: " << flowErrorText(std::current_exception()) << Qt::endl;
    }
    co_return ctl_exit::noDevice;
}

/*
 * Runs the delvoctl preset subcommands against the device's flash through one NorClient.
 * presetOperandsFit checks each subcommand's operand count and that a download slot parses, and
 * runOn relies on that check: it dereferences the parsed slot and treats any subcommand it does
 * not name as delete. list prints the asset listing, upload and download move whole preset files,
 * and load, save and rename go through preset_flows and report their outcome. Any std::exception
 * from these flows ends as its asset error text on stderr with exit noDevice.
 */
#include "ctl_preset.h"

#include "assets/asset_error_text.h"
#include "assets/asset_listing.h"
#include "assets/nor_client.h"
#include "assets/preset_flows.h"
#include "ctl_progress.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"

#include <QFileInfo>

namespace {

// How many operands (the subcommand included) each subcommand takes.
int operandCount(const QString &sub)
{
    static const QHash<QString, int> counts{{"list", 1},  {"upload", 2}, {"download", 3}, {"load", 2},
                                            {"save", 2},  {"rename", 3}, {"delete", 2}};
    // An unknown subcommand gets -1, which no operand list's size can equal, so presetOperandsFit
    // rejects it.
    return counts.value(sub, -1);
}

// Only text that toInt reads whole and that is zero or more gives a slot: "7" gives 7, while "-1"
// and "7a" give nothing.
std::optional<int> parseSlot(const QString &text)
{
    bool ok = false;
    const int slot = text.toInt(&ok);
    return ok && slot >= 0 ? std::optional<int>(slot) : std::nullopt;
}

// The user's outcome: its message on stdout, or on stderr with exit 1 when the device refused.
int report(const PresetOutcome &outcome, QTextStream &out, QTextStream &err)
{
    // An empty message prints nothing, but the exit code still follows ok.
    if (!outcome.message.isEmpty())
        (outcome.ok ? out : err) << outcome.message << Qt::endl;
    return outcome.ok ? ctl_exit::ok : ctl_exit::noDevice;
}

// One line per preset, in the order asset_listing::presets returns them; every line is flushed
// with endl.
QCoro::Task<int> listPresets(NorClient &nor, QTextStream &out, const CtlTiming &timing)
{
    const QList<AssetFile> presets = co_await asset_listing::presets(nor, timing.assets.query);
    for (const AssetFile &p : presets)
        out << p.index << '\t' << p.name << '\t' << p.size << '\t' << p.detail << Qt::endl;
    co_return ctl_exit::ok;
}

QCoro::Task<int> uploadPreset(NorClient &nor, QString path, QTextStream &out, QTextStream &err, const CtlTiming &timing)
{
    // The file is read before planning so that planUpload sees its bytes; the plan's name then
    // labels the progress lines, which begin with a 0 % line on stderr.
    const QByteArray file = preset_flows::readFile(OpenedFile{path, QFileInfo(path).fileName(), std::nullopt});
    const PresetUploadPlan plan = co_await preset_flows::planUpload(nor, file);
    const PresetOutcome outcome = co_await preset_flows::upload(
        nor, plan, file, ctlProgress(err, QStringLiteral("Upload preset \"%1\"").arg(plan.name)), timing.assets);
    co_return report(outcome, out, err);
}

// Returns ok once the bytes are written; any exception from downloadSlot or writeBytes goes up to
// the catch in runPresetCommand.
QCoro::Task<int> downloadPreset(NorClient &nor, int slot, QString path, QTextStream &out, const CtlTiming &timing)
{
    const DownloadedAsset preset = co_await preset_flows::downloadSlot(nor, slot, timing.assets);
    files::writeBytes(path, preset.bytes);
    out << "saved " << path << " (" << preset.bytes.size() << " bytes)" << Qt::endl;
    co_return ctl_exit::ok;
}

QCoro::Task<int> runOn(NorClient &nor, const QStringList &operands, QTextStream &out, QTextStream &err, const CtlTiming &timing)
{
    const QString sub = operands[0];
    const AssetTiming &t = timing.assets;
    if (sub == QLatin1String("list"))
        co_return co_await listPresets(nor, out, timing);
    if (sub == QLatin1String("upload"))
        co_return co_await uploadPreset(nor, operands[1], out, err, timing);
    if (sub == QLatin1String("download"))
        co_return co_await downloadPreset(nor, *parseSlot(operands[1]), operands[2], out, timing);
    if (sub == QLatin1String("load"))
        co_return report(co_await preset_flows::load(nor, operands[1], t), out, err);
    if (sub == QLatin1String("save"))
        co_return report(co_await preset_flows::save(nor, operands[1], t), out, err);
    if (sub == QLatin1String("rename"))
        co_return report(co_await preset_flows::rename(nor, operands[1], operands[2], t), out, err);
    // Only delete is left among the names operandCount knows; its result is not reported, so the
    // exit is ok unless it throws.
    co_await preset_flows::remove(nor, operands[1], t);
    co_return ctl_exit::ok;
}

} // namespace

QString presetUsage()
{
    return QStringLiteral(
        "  preset list             the device's presets: slot, name, size, path (tab-separated)\n"
        "  preset upload FILE.spre  store a preset file (same name replaced, else the first free slot)\n"
        "  preset download SLOT FILE  save the preset file of a slot\n"
        "  preset load NAME | save NAME | rename OLD NEW | delete NAME\n"
        "                          load a preset, save the full system, rename or delete one\n");
}

bool presetOperandsFit(const QStringList &operands)
{
    const QString sub = operands.value(0);
    if (operands.size() != operandCount(sub))
        return false;
    // download is the only subcommand whose operand must be a number; every other one passes on
    // its count alone.
    return sub != QLatin1String("download") || parseSlot(operands[1]);
}

QCoro::Task<int> runPresetCommand(Network &network, OscRegistry &registry, QStringList operands, QTextStream &out,
                                  QTextStream &err, CtlTiming timing)
{
    // One NorClient, built with the flash timing, serves the whole command.
    NorClient nor(network, registry, timing.flash);
    try {
        co_return co_await runOn(nor, operands, out, err, timing);
    } catch (const std::exception &e) {
        // After an exception the text goes to stderr and control falls through to the noDevice
        // exit below.
        err << assetErrorText(e) << Qt::endl;
    }
    co_return ctl_exit::noDevice;
}

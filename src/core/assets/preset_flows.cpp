/*
 * Runs the preset flows on top of NorClient. An upload is split into a plan (check the file, read
 * slot heads, choose a slot) and a transfer (erase the slot, then write and verify). A download
 * reads a listed preset's size plus header straight from its slot. Load, save, rename and delete
 * are single requests whose status argument decides the outcome. Each function takes the client by
 * value, so the coroutine frame holds its own copy for the whole run.
 */
#include "preset_flows.h"

#include "asset_error_text.h"
#include "asset_limits.h"
#include "asset_listing.h"
#include "asset_protocol.h"
#include "capped_file.h"
#include "flash_map.h"
#include "nor_client.h"
#include "preset_file.h"
#include "preset_slot_choice.h"
#include "registry/preset_protocol.h"

namespace preset_flows {

namespace {

// Argument lists are built outside the coroutines: g++ 12 rejects brace lists inside them.
template <typename... T>
OscArgs argsOf(const T &...values)
{
    return OscArgs{OscValue(values)...};
}

QString quoted(const QString &name) { return u'"' + name + u'"'; }

PresetOutcome failed(QString message) { return PresetOutcome{false, std::move(message)}; }

} // namespace

QByteArray readFile(const OpenedFile &file)
{
    return capped_file::contentsOf(file, asset_limits::kPresetFileBytes, QStringLiteral("preset file"));
}

QString uploadQuestion(const QString &name) { return QStringLiteral("Upload preset ") + quoted(name) + u'?'; }

QString loadQuestion(const QString &name)
{
    return QStringLiteral("Load ") + quoted(name) + QStringLiteral("?\nThis overwrites the ENTIRE device state.");
}

QCoro::Task<PresetUploadPlan> planUpload(NorClient nor, QByteArray file)
{
    PresetUploadPlan plan;
    // Requiring the full header here also means name() below sees the complete 32-byte name field.
    if (file.size() < preset_file::kHeaderBytes || !preset_file::isPreset(file)) {
        plan.problem = QStringLiteral("not a .spre file");
        co_return plan;
    }
    // The name is taken before the size check, so a plan refused for size still names the file.
    plan.name = preset_file::name(file);
    // A file past the largest slot would run into the next slot (or the 3D LUT).
    if (file.size() > preset_file::kMaxBytes) {
        plan.problem = QStringLiteral("preset file too large: %1 bytes, a slot holds at most %2").arg(file.size()).arg(preset_file::kMaxBytes);
        co_return plan;
    }
    PresetSlotChoice choice(plan.name, file.size());
    // Only the first kHeadBytes of each slot are read, one slot at a time. The loop stops early
    // only at a same-named preset, so a fresh upload reads every candidate.
    for (int slot : choice.candidates()) {
        const QByteArray head = co_await nor.read(flash_map::presetSlotStart(slot), preset_file::kHeadBytes);
        if (choice.consider(slot, head))
            break;
    }
    // A same-named slot wins over an earlier free one, so the existing preset is replaced rather
    // than duplicated.
    if (const auto slot = choice.chosen())
        plan.slot = *slot;
    else
        plan.problem = QStringLiteral("no free preset slot");
    co_return plan;
}

QCoro::Task<PresetOutcome> upload(NorClient nor, PresetUploadPlan plan, QByteArray file, ProgressCallback onProgress,
                                  AssetTiming timing)
{
    // A plan that carries a problem becomes a failed outcome without any device traffic.
    if (!plan.problem.isEmpty())
        co_return failed(plan.problem);
    const qint64 start = flash_map::presetSlotStart(plan.slot);
    // The whole slot is erased first (length before address, as writeBlob sends it), so bytes that
    // a larger former preset left past the new file's end are cleared. writeBlob then erases just
    // the file's own length again.
    co_await nor.call(asset_protocol::kNorErase, argsOf(flash_map::presetSlotBytes(plan.slot), start), timing.query);
    co_await nor.writeBlob(start, std::move(file), std::move(onProgress));
    co_return PresetOutcome{true, QStringLiteral("uploaded ") + quoted(plan.name)};
}

QCoro::Task<DownloadedAsset> download(NorClient nor, AssetFile preset)
{
    // The index is checked first so that presetSlotBytes is only asked about a real slot.
    if (preset.index < 0 || preset.index >= flash_map::kPresetSlotCount)
        throw AssetNotice(QStringLiteral("no preset slot %1").arg(preset.index));
    const qint64 slotBytes = flash_map::presetSlotBytes(preset.index);
    // The listed size excludes the header: a size of 100 reads 204 bytes from the slot start.
    const qint64 length = preset.size + preset_file::kHeaderBytes;
    if (preset.size < 0 || length > slotBytes)
        throw DelvoError(QStringLiteral("preset size %1 does not fit slot %2 (%3 bytes)").arg(preset.size).arg(preset.index).arg(slotBytes));
    QByteArray bytes = co_await nor.read(flash_map::presetSlotStart(preset.index), length);
    // read() returns fewer bytes when the device sends less. A truncated file is refused rather
    // than handed out.
    if (bytes.size() != length)
        throw DelvoError(QStringLiteral("preset read short: %1 of %2 bytes").arg(bytes.size()).arg(length));
    co_return DownloadedAsset{std::move(bytes), preset.name + QStringLiteral(".spre")};
}

QCoro::Task<DownloadedAsset> downloadSlot(NorClient nor, int slot, AssetTiming timing)
{
    // The listing is fetched fresh each time, and the first entry with the slot's index is
    // downloaded.
    const QList<AssetFile> presets = co_await asset_listing::presets(nor, timing.query);
    for (const AssetFile &preset : presets) {
        if (preset.index == slot)
            co_return co_await download(nor, preset);
    }
    throw AssetNotice(QStringLiteral("no preset in slot %1").arg(slot));
}

QCoro::Task<PresetOutcome> load(NorClient nor, QString name, AssetTiming timing)
{
    const OscArgs reply = co_await nor.call(preset_protocol::kLoad, argsOf(name), timing.loadSave);
    // A reply too short to hold the status becomes a failed outcome, not an exception.
    if (reply.size() <= preset_protocol::kLoadStatusArg)
        co_return failed(QStringLiteral("load failed: no status in ") + oscArgsListText(reply));
    const qint64 applied = reply[preset_protocol::kLoadStatusArg].toInt();
    // A negative status is a refusal. Otherwise the value is the count of messages applied, which
    // the user is shown.
    if (applied < 0)
        co_return failed(QStringLiteral("load failed (%1)").arg(applied));
    co_return PresetOutcome{true, QStringLiteral("loaded %1 (%2 messages)").arg(quoted(name)).arg(applied)};
}

QCoro::Task<PresetOutcome> save(NorClient nor, QString name, AssetTiming timing)
{
    const OscArgs reply = co_await nor.call(preset_protocol::kSave, argsOf(preset_protocol::kFullSystemPath, name), timing.loadSave);
    if (reply.size() <= preset_protocol::kSaveStatusArg)
        co_return failed(QStringLiteral("save failed: no status in ") + oscArgsListText(reply));
    // A non-negative status is the saved size in bytes, shown in the message.
    const qint64 saved = reply[preset_protocol::kSaveStatusArg].toInt();
    if (saved < 0)
        co_return failed(QStringLiteral("save failed (%1)").arg(saved));
    co_return PresetOutcome{true, QStringLiteral("saved %1 (%2 bytes)").arg(quoted(name)).arg(saved)};
}

QCoro::Task<PresetOutcome> rename(NorClient nor, QString oldName, QString newName, AssetTiming timing)
{
    if (newName.isEmpty() || newName == oldName)
        co_return PresetOutcome{};
    const OscArgs reply = co_await nor.call(preset_protocol::kRename, argsOf(oldName, newName), timing.renameDelete);
    // A reply without the status argument counts as success; only a nonzero status fails, reported
    // with that argument's text.
    if (reply.size() > preset_protocol::kRenameStatusArg && reply[preset_protocol::kRenameStatusArg].toInt() != 0)
        co_return failed(QStringLiteral("rename failed (%1)").arg(reply[preset_protocol::kRenameStatusArg].text()));
    co_return PresetOutcome{};
}

QCoro::Task<> remove(NorClient nor, QString name, AssetTiming timing)
{
    // The reply is not inspected: only an error thrown by call() makes a delete fail.
    co_await nor.call(preset_protocol::kDelete, argsOf(name), timing.renameDelete);
}

} // namespace preset_flows

/*
 * Lists fonts and presets by asking the device for a count, bounding that count by what the flash
 * can hold, then awaiting one query per index in order. Replies that are too short, or that lack a
 * family or a usable slot, are skipped, so the returned list can be shorter than the count.
 */
#include "asset_listing.h"

#include "asset_protocol.h"
#include "flash_map.h"
#include "font_blob.h"
#include "nor_client.h"
#include "registry/preset_protocol.h"

namespace asset_listing {

namespace {

OscArgs indexArgs(qint64 index) { return OscArgs{OscValue(index)}; }

// The reply's count; none (0) when it is empty. A count the flash cannot hold is an error, so a
// garbled reply never turns into a long run of questions.
qint64 countOf(const OscArgs &reply, qint64 most, const char *what)
{
    // A count over the limit throws before any item query is made; a negative count runs no
    // queries.
    const qint64 count = reply.isEmpty() ? 0 : reply[0].toInt();
    if (count > most)
        throw DelvoError(QStringLiteral("device reports %1 %2; the flash holds at most %3").arg(count).arg(QLatin1String(what)).arg(most));
    return count;
}

} // namespace

// The room in the font region after the blob header, divided by the size of one entry.
qint64 maxFontCount() { return (flash_map::kFontBlobMaxBytes - font_blob::kHeaderBytes) / font_blob::kEntryBytes; }
qint64 maxPresetCount() { return flash_map::kPresetSlotCount; }

QCoro::Task<QList<AssetFile>> fonts(NorClient nor, std::chrono::milliseconds timeout)
{
    const OscArgs countReply = co_await nor.call(asset_protocol::kFontCount, OscArgs(), timeout);
    const qint64 count = countOf(countReply, maxFontCount(), "fonts");
    QList<AssetFile> files;
    for (qint64 i = 0; i < count; ++i) {
        const OscArgs r = co_await nor.call(asset_protocol::kFontEntry, indexArgs(i), timeout);
        // Fields used are 1 family, 2 variant and 4 length; the entry's index comes from the loop,
        // not from the reply.
        if (r.size() < asset_protocol::kFontEntryArgCount || r[1].toString().isEmpty())
            continue;
        files.append(AssetFile{AssetType::font, r[1].toString(), r[4].toInt(), int(i), r[2].toString()});
    }
    co_return files;
}

QCoro::Task<QList<AssetFile>> presets(NorClient nor, std::chrono::milliseconds timeout)
{
    const OscArgs countReply = co_await nor.call(preset_protocol::kCount, OscArgs(), timeout);
    const qint64 count = countOf(countReply, maxPresetCount(), "presets");
    QList<AssetFile> files;
    for (qint64 i = 0; i < count; ++i) {
        const OscArgs r = co_await nor.call(preset_protocol::kInfo, indexArgs(i), timeout);
        if (r.size() < preset_protocol::kInfoArgCount)
            continue;
        const qint64 slot = r[1].toInt();
        // The slot must be an integer inside the slot table. A non-integer or out-of-range slot
        // skips that preset rather than failing the whole listing.
        if (!r[1].isInt() || slot < 0 || slot >= flash_map::kPresetSlotCount)
            continue;
        const QString path = r[3].toString();
        // Field 2 is the name, 4 the size and 3 the path; the root path is shown as "full system".
        files.append(AssetFile{AssetType::preset, r[2].toString(), r[4].toInt(), int(slot),
                               path == preset_protocol::kFullSystemPath ? QStringLiteral("full system") : path});
    }
    co_return files;
}

} // namespace asset_listing

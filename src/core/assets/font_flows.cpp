/*
 * Runs the user-level font operations against the device flash. Upload, remove and rename each
 * fetch the whole blob through FontStore, build a new blob in memory and push it back whole;
 * remove and rename share rebuildAndPush, with rebuild options naming the index. Download asks the
 * device for one entry's offset and length and reads only that file.
 */
#include "font_flows.h"

#include "asset_error_text.h"
#include "asset_limits.h"
#include "asset_protocol.h"
#include "capped_file.h"
#include "flash_map.h"
#include "font_blob.h"
#include "font_store.h"
#include "nor_client.h"

namespace font_flows {

namespace {

OscArgs indexArgs(int index) { return OscArgs{OscValue(index)}; }

AssetNotice noFont(int index) { return AssetNotice(QStringLiteral("no font %1").arg(index)); }

// Reads the blob, lays it out again with the options and writes it back.
QCoro::Task<> rebuildAndPush(NorClient nor, int index, FontStore::Rebuild options, ProgressCallback onProgress)
{
    FontStore store(nor);
    const std::optional<QByteArray> blob = co_await store.fetchBlob();
    if (!blob)
        throw AssetNotice(QStringLiteral("font store unreadable"));
    // The index is checked against the table of the blob just read; entries() also throws
    // FontBlobError when that table overruns the blob.
    if (index < 0 || index >= font_blob::entries(*blob).size())
        throw noFont(index);
    co_await store.push(FontStore::rebuild(*blob, options), std::move(onProgress));
}

} // namespace

QByteArray readFile(const OpenedFile &file)
{
    return capped_file::contentsOf(file, asset_limits::kFontFileBytes, QStringLiteral("font file"));
}

QString uploadTitle(const QString &family) { return QStringLiteral("Upload font \"%1\"").arg(family); }

QCoro::Task<> upload(NorClient nor, QString family, QString variant, QByteArray file, ProgressCallback onProgress)
{
    FontStore store(nor);
    const std::optional<QByteArray> blob = co_await store.fetchBlob();
    if (!blob)
        throw DelvoError(QStringLiteral("device font store unreadable"));
    co_await store.push(FontStore::appendFont(*blob, family, variant, file), std::move(onProgress));
}

QCoro::Task<> remove(NorClient nor, int index, ProgressCallback onProgress)
{
    FontStore::Rebuild options;
    // Setting skip makes the rebuild leave out the entry at index and repack the remaining files.
    options.skip = index;
    co_await rebuildAndPush(nor, index, std::move(options), std::move(onProgress));
}

QCoro::Task<> rename(NorClient nor, int index, QString family, QString variant, ProgressCallback onProgress)
{
    FontStore::Rebuild options;
    options.rename = index;
    options.family = std::move(family);
    options.variant = std::move(variant);
    co_await rebuildAndPush(nor, index, std::move(options), std::move(onProgress));
}

QCoro::Task<DownloadedAsset> download(NorClient nor, int index, std::chrono::milliseconds timeout)
{
    const OscArgs entry = co_await nor.call(asset_protocol::kFontEntry, indexArgs(index), timeout);
    // Arguments 3 and 4 carry offset and length; arguments 1 and 2 supply the family and variant
    // for the file name below.
    if (entry.size() < asset_protocol::kFontEntryArgCount || !entry[3].isInt() || !entry[4].isInt() || entry[3].toInt() < 0)
        throw noFont(index);
    const qint64 offset = entry[3].toInt();
    const qint64 length = entry[4].toInt();
    // Offset 0x3F0000 with length 0x20000, for example, ends at 0x410000, past the 4 MiB region,
    // and is refused before any read.
    if (length < 0 || offset + length > flash_map::kFontBlobStart + flash_map::kFontBlobMaxBytes)
        throw DelvoError(QStringLiteral("font %1 lies outside the font region (offset %2, length %3)").arg(index).arg(offset).arg(length));
    QByteArray bytes = co_await nor.read(offset, length);
    // Without this check, a short read would be handed back as a truncated font file.
    if (bytes.size() != length)
        throw DelvoError(QStringLiteral("font %1 read short: %2 of %3 bytes").arg(index).arg(bytes.size()).arg(length));
    QString name = entry[1].toString() + u'-' + entry[2].toString() + QStringLiteral(".ttf");
    // For example, family "Open Sans" with variant "Bold" gives OpenSans-Bold.ttf.
    name.remove(u' ');
    co_return DownloadedAsset{std::move(bytes), std::move(name)};
}

} // namespace font_flows

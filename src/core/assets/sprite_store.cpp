/*
 * Reads and rewrites the sprite blob on the device through the client. Reads go in stages: the
 * header for the count, then each 96-byte table entry, checked and charged to a DataBudget, and
 * only then the pixel data. Writes always rebuild and send the whole blob from kStart.
 */
#include "sprite_store.h"

#include "sprite_blob.h"

QCoro::Task<std::optional<int>> SpriteStore::_readCount()
{
    const QByteArray header = co_await _client.read(sprite_blob::kStart, sprite_blob::kHeaderBytes);
    co_return sprite_blob::parseHeader(header);
}

QCoro::Task<QList<sprite_blob::TableEntry>> SpriteStore::_readTable()
{
    const auto count = co_await _readCount();
    QList<sprite_blob::TableEntry> table;
    // No valid header means no sprites, not an error.
    if (!count)
        co_return table;
    sprite_blob::DataBudget budget(*count);
    for (int i = 0; i < *count; ++i) {
        const QByteArray entry = co_await _client.read(sprite_blob::entryAddress(i), sprite_blob::kEntryBytes);
        table.append(sprite_blob::parseEntry(entry, i, *count));
        // Charging each entry as it is read stops at the first entry that pushes the total past
        // the region.
        budget.take(table.back(), i);
    }
    co_return table;
}

QCoro::Task<QList<SpriteCatalogRecord>> SpriteStore::catalog()
{
    const QList<sprite_blob::TableEntry> table = co_await _readTable();
    QList<SpriteCatalogRecord> records;
    for (const sprite_blob::TableEntry &e : table)
        records.append({e.name, e.width, e.height, e.dataLength});
    co_return records;
}

QCoro::Task<QList<SpriteAsset>> SpriteStore::fetch()
{
    // The whole table is read and weighed before any pixel data, so a table claiming more than
    // the region fails before megabytes are asked for.
    const QList<sprite_blob::TableEntry> table = co_await _readTable();
    QList<SpriteAsset> sprites;
    for (const sprite_blob::TableEntry &e : table) {
        // Addresses and lengths here were already checked against the region by _readTable.
        QByteArray data = co_await _client.read(e.dataAddress, e.dataLength);
        sprites.append(SpriteAsset(e.name, e.width, e.height, e.palette, std::move(data)));
    }
    co_return sprites;
}

QByteArray SpriteStore::buildBlob(const QList<SpriteAsset> &sprites) { return sprite_blob::build(sprites); }

QCoro::Task<> SpriteStore::push(QList<SpriteAsset> sprites, ProgressCallback onProgress)
{
    co_await _client.writeBlob(sprite_blob::kStart, buildBlob(sprites), std::move(onProgress));
}

QCoro::Task<std::optional<QByteArray>> SpriteStore::fetchPalette(int index)
{
    const auto count = co_await _readCount();
    // Only the header is read here; the table entries are not validated before the palette is read
    // at its fixed offset.
    if (!count || index < 0 || index >= *count)
        co_return std::nullopt;
    QByteArray palette = co_await _client.read(sprite_blob::paletteAddress(index), sprite_format::kPaletteBytes);
    if (palette.size() < sprite_format::kPaletteBytes)
        co_return std::nullopt;
    co_return palette;
}

QCoro::Task<> SpriteStore::savePalette(int index, QByteArray palette)
{
    QList<SpriteAsset> sprites = co_await fetch();
    // An index no longer in the list leaves the device unchanged; a palette under 64 bytes makes
    // build throw.
    if (index < 0 || index >= sprites.size())
        co_return;
    sprites[index] = sprites[index].withPalette(std::move(palette));
    co_await push(std::move(sprites));
}

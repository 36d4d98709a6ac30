/*
 * Parses the sprite blob's header and its table of fixed-size 96-byte entries from a view of the
 * flash, without reading any pixel data. Each entry's fields are read at fixed offsets within its
 * record, and the table is checked to fit the region before any entry is read.
 */
#include "asset_catalog_sprite_blob.h"

#include "asset_catalog_blob_fields.h"

#include <algorithm>

namespace {

constexpr qint64 kHeaderBytes = 12;
constexpr qint64 kVersionOffset = 4; // a 16-bit version; readers check only its low byte
constexpr char kVersion = 1;
constexpr qint64 kCountOffset = 6;
constexpr qint64 kEntryBytes = 96;
constexpr qint64 kNameBytes = 16;
constexpr qint64 kWidthOffset = 16;
constexpr qint64 kHeightOffset = 18;
constexpr qint64 kDataAddressOffset = 20;
constexpr qint64 kDataLengthOffset = 24;

} // namespace

std::optional<SpriteBlob> readSpriteBlob(QByteArrayView region)
{
    using namespace blob_fields;
    // A region shorter than the 12-byte header, with a different tag or with another version byte,
    // gives no blob.
    if (region.size() < kHeaderBytes || !hasTag(region, 0, "SPRT") || region[kVersionOffset] != kVersion)
        return std::nullopt;
    const qint64 count = u16(region, kCountOffset);
    // With 3 sprites the table ends at 12 + 3 × 96 = 300. The count is 16-bit, so this cannot
    // overflow.
    const qint64 tableEnd = kHeaderBytes + count * kEntryBytes;
    if (tableEnd > region.size())
        return std::nullopt;

    SpriteBlob blob;
    blob.sprites.reserve(count);
    qint64 dataBytes = 0;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 entry = kHeaderBytes + i * kEntryBytes;
        SpriteBlobEntry sprite{name(region, entry, kNameBytes), u16(region, entry + kWidthOffset),
                               u16(region, entry + kHeightOffset), u32(region, entry + kDataAddressOffset),
                               u32(region, entry + kDataLengthOffset)};
        dataBytes += sprite.dataLength; // at most 65535 x 4 GiB: no overflow in 64 bits
        blob.sprites.append(std::move(sprite));
    }
    // The data lengths are taken as stored and may add up past the region, hence the clamp. Data
    // addresses are not checked against the table.
    blob.usedBytes = std::min(tableEnd + dataBytes, qint64(region.size()));
    return blob;
}

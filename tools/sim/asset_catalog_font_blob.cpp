/*
 * Parses the font blob's header and table from a flash view into a FontBlob. The whole blob is
 * rejected when the header fails, and each table entry is then read through blob_fields'
 * bounds-checked readers.
 */
#include "asset_catalog_font_blob.h"

#include "asset_catalog_blob_fields.h"
#include "assets/flash_map.h"

namespace {

constexpr qint64 kHeaderBytes = 16;
constexpr qint64 kVersionOffset = 4;
constexpr char kVersion = 1;
constexpr qint64 kCountOffset = 6;
constexpr qint64 kTotalLengthOffset = 12;
constexpr qint64 kEntryBytes = 40;
constexpr qint64 kNameBytes = 16;
constexpr qint64 kVariantOffset = 16;
constexpr qint64 kFileOffsetOffset = 32;
constexpr qint64 kFileLengthOffset = 36;

} // namespace

std::optional<FontBlob> readFontBlob(QByteArrayView region)
{
    using namespace blob_fields;
    // The version byte is read only after the size check has guaranteed the 16-byte header.
    if (region.size() < kHeaderBytes || !hasTag(region, 0, "DVTF") || region[kVersionOffset] != kVersion)
        return std::nullopt;
    const qint64 total = u32(region, kTotalLengthOffset);
    const qint64 count = u16(region, kCountOffset);
    // The table must fit inside the total: 3 fonts need 16 + 3 x 40 = 136 bytes, so a total of 100
    // is rejected. count is at most 65535, so the product cannot overflow.
    if (total < kHeaderBytes || total > flash_map::kFontBlobMaxBytes || total > region.size()
        || kHeaderBytes + count * kEntryBytes > total)
        return std::nullopt;

    FontBlob blob;
    blob.totalBytes = total;
    blob.fonts.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 entry = kHeaderBytes + i * kEntryBytes;
        blob.fonts.append({name(region, entry, kNameBytes), name(region, entry + kVariantOffset, kNameBytes),
                           u32(region, entry + kFileOffsetOffset), u32(region, entry + kFileLengthOffset)});
    }
    return blob;
}

#pragma once
// The sprite blob at flash address 0x800000, little-endian throughout:
//   header (12 bytes): "SPRT", u16 version 1, u16 count n, u32 zero
//   table (96 bytes per sprite): name[16], u16 width, u16 height, u32 absolute flash address of the
//     pixel data, u32 data length, palette[64], u32 zero
//   pixel data of every sprite, back to back, in table order.
// Counts, addresses and lengths read from the device are checked against the sprite region before
// anything is read through them.

#include "flash_map.h"
#include "sprite_asset.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace sprite_blob {

inline constexpr qint64 kHeaderBytes = 12;
inline constexpr qint64 kEntryBytes = 96;
inline constexpr qint64 kNameOffset = 0;
inline constexpr qint64 kWidthOffset = 16;
inline constexpr qint64 kHeightOffset = 18;
inline constexpr qint64 kDataAddressOffset = 20;
inline constexpr qint64 kDataLengthOffset = 24;
inline constexpr qint64 kPaletteOffset = 28;

inline constexpr qint64 kStart = flash_map::kSpriteBlobStart;
// The blob may run up to the first preset slot; anything beyond would overwrite presets.
inline constexpr qint64 kRegionBytes = flash_map::kSpriteRegionBytes;
inline constexpr qint64 kRegionEnd = kStart + kRegionBytes;
inline constexpr int kMaxCount = int((kRegionBytes - kHeaderBytes) / kEntryBytes);

inline constexpr qint64 entryAddress(qint64 index) { return kStart + kHeaderBytes + kEntryBytes * index; }
inline constexpr qint64 paletteAddress(qint64 index) { return entryAddress(index) + kPaletteOffset; }

// One table entry as read from the device.
struct TableEntry {
    QString name;
    int width = 0;
    int height = 0;
    qint64 dataAddress = 0;
    qint64 dataLength = 0;
    QByteArray palette; // 64 bytes
};

// The sprite count of a valid header ("SPRT" and version byte 1), nothing otherwise. Throws
// DelvoError when the count claims a table larger than the sprite region.
std::optional<int> parseHeader(QByteArrayView header);

// The entry at table position index of a blob with count sprites. Throws DelvoError when the entry
// is short or its pixel data does not lie between the end of the table and the end of the region.
TableEntry parseEntry(QByteArrayView entry, int index, int count);

// Adds up the pixel data a table claims, entry by entry, and fails (DelvoError) as soon as the
// total passes what the sprite region holds after the table: a table of many entries that each
// fit the region on their own still cannot claim more than the region altogether.
class DataBudget {
public:
    explicit DataBudget(int count) : _room(kRegionEnd - entryAddress(count)) {}
    void take(const TableEntry &entry, int index);

private:
    qint64 _room;
    qint64 _claimed = 0;
};

// The whole blob for these sprites. Throws DelvoError for a palette shorter than 64 bytes, more
// sprites than the count field holds, sizes beyond 16 bits, or a blob larger than the region.
QByteArray build(const QList<SpriteAsset> &sprites);

// Every sprite of a blob held in memory (a copy of the region); nothing when the header is not
// valid. Throws DelvoError like parseHeader and parseEntry, and for data beyond the bytes given.
std::optional<QList<SpriteAsset>> parse(QByteArrayView blob);

} // namespace sprite_blob

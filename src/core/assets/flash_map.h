#pragma once
// Where each kind of asset lives in the device's 16 MiB NOR flash, and the chunk size of every
// flash read and write. Lengths and offsets read from the device are checked against these bounds
// before they are used.

#include <QtGlobal>

namespace flash_map {

inline constexpr qint64 kFlashBytes = 16 * 1024 * 1024;
inline constexpr int kChunkBytes = 896; // one read or write request

inline constexpr qint64 kFontBlobStart = 0x000000;
inline constexpr qint64 kFontBlobMaxBytes = 0x400000; // a header's total is trusted up to this

inline constexpr qint64 kSpriteBlobStart = 0x800000;
// The sprite blob may run up to the first preset slot.
inline constexpr qint64 kSpriteRegionBytes = 0xC80000 - kSpriteBlobStart;

inline constexpr int kPresetSlotCount = 36;
inline constexpr int kSmallPresetSlots = 24; // slots 0-23 are 16 KiB, 24-35 are 256 KiB
inline constexpr qint64 kSmallPresetBase = 0xC80000;
inline constexpr qint64 kSmallPresetBytes = 0x4000;
inline constexpr qint64 kLargePresetBase = 0x6E0000; // + slot x kLargePresetBytes (slot 24 = 0xCE0000)
inline constexpr qint64 kLargePresetBytes = 0x40000;

inline constexpr qint64 kLut3dStart = 0xFE0000; // the imported 3D LUT, one 29,518-byte image

// Start and size of a preset slot; slot must be in 0..35.
inline constexpr qint64 presetSlotStart(int slot)
{
    return slot < kSmallPresetSlots ? kSmallPresetBase + slot * kSmallPresetBytes : kLargePresetBase + slot * kLargePresetBytes;
}
inline constexpr qint64 presetSlotBytes(int slot)
{
    return slot < kSmallPresetSlots ? kSmallPresetBytes : kLargePresetBytes;
}

static_assert(presetSlotStart(24) == 0xCE0000 && presetSlotStart(35) == 0xFA0000);
static_assert(kSpriteBlobStart + kSpriteRegionBytes == kSmallPresetBase);
static_assert(presetSlotStart(kPresetSlotCount - 1) + kLargePresetBytes == kLut3dStart);

} // namespace flash_map

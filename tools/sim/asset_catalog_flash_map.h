#pragma once
// Where each kind of asset lives in the device's flash, and the fixed figures of their formats.
// The controller moves every region as one whole blob; the device reads them in place.

#include <QtGlobal>

namespace flash_map {

// Font blob: header, 40-byte table entries, then the TrueType files.
inline constexpr qint64 kFontBlobAddress = 0x000000;
inline constexpr qint64 kFontBlobMaxBytes = 0x400000; // a header claiming more is not trusted

// Sprite blob: header, 96-byte table entries, then 4-bit pixel data; it may run up to the first
// preset slot.
inline constexpr qint64 kSpriteBlobAddress = 0x800000;
inline constexpr qint64 kSpriteRegionBytes = 0xC80000 - kSpriteBlobAddress;

// Preset slots: 24 small ones, then 12 large ones, back to back up to the 3D LUT.
inline constexpr int kPresetSlotCount = 36;
inline constexpr int kSmallPresetSlotCount = 24;
inline constexpr qint64 kSmallPresetSlotBase = 0xC80000;
inline constexpr qint64 kSmallPresetSlotBytes = 0x4000;  // 16 KiB
inline constexpr qint64 kLargePresetSlotBase = 0x6E0000; // + slot x size: slot 24 sits at 0xCE0000
inline constexpr qint64 kLargePresetSlotBytes = 0x40000; // 256 KiB

inline constexpr qint64 presetSlotAddress(int slot)
{
    return slot < kSmallPresetSlotCount ? kSmallPresetSlotBase + slot * kSmallPresetSlotBytes
                                        : kLargePresetSlotBase + slot * kLargePresetSlotBytes;
}
inline constexpr qint64 presetSlotBytes(int slot)
{
    return slot < kSmallPresetSlotCount ? kSmallPresetSlotBytes : kLargePresetSlotBytes;
}

// The imported 3D LUT: one 29,518-byte image.
inline constexpr qint64 kLut3dAddress = 0xFE0000;

static_assert(presetSlotAddress(kSmallPresetSlotCount) == kSmallPresetSlotBase + kSmallPresetSlotCount * kSmallPresetSlotBytes);
static_assert(presetSlotAddress(kPresetSlotCount - 1) + kLargePresetSlotBytes == kLut3dAddress);

} // namespace flash_map

#pragma once
// The most a file chosen by the user may hold, per use, before it is read into memory. Generous
// enough that no file the device could take ever reaches them; small enough that a wrong pick (a
// video, a disk image) is refused with its name and the limit instead of being read whole.

#include "flash_map.h"

namespace asset_limits {

// A preset file goes into one slot, so the largest slot bounds it.
inline constexpr qint64 kPresetFileBytes = flash_map::kLargePresetBytes;
// A font file goes into the font region; the upload refuses anything over 48 KiB in its own words.
inline constexpr qint64 kFontFileBytes = flash_map::kFontBlobMaxBytes;
// An image to convert into a sprite: the file, and the pixels its header may declare before it is
// decoded (8192 x 8192, a quarter of a gigabyte as RGBA; sprites end up far smaller).
inline constexpr qint64 kImageFileBytes = 64 * 1024 * 1024;
inline constexpr qint64 kImagePixels = qint64(8192) * 8192;

} // namespace asset_limits

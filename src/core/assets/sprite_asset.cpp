/*
 * Converts palette levels back to full range and reads 4-bit pixel indices out of packed rows.
 */
#include "sprite_asset.h"

#include <algorithm>
#include <cmath>

namespace sprite_format {

int fullRange(int limited)
{
    return std::clamp(int(std::lround((limited * 255.0 - 4080.0) / 219.0)), 0, 255);
}

} // namespace sprite_format

int SpriteAsset::indexAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    // Width 5 gives 3-byte rows, so pixel (3, 1) is byte 4, low nibble.
    const qint64 at = y * sprite_format::rowBytes(_width) + x / 2;
    if (at >= _data.size())
        return 0;
    const auto byte = quint8(_data[at]);
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

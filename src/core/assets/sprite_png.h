#pragma once
// A sprite as an ordinary image, for download: each palette entry read as the conversion wrote it
// (byte 0 limited-range R, 1 opacity, 2 limited-range B, 3 limited-range G), index 0 transparent.

#include "sprite_asset.h"

#include <QByteArray>
#include <QImage>
#include <QRgb>

namespace sprite_png {

// The 8-bit RGBA colour (not premultiplied) of a 4-byte palette entry.
QRgb entryColour(QByteArrayView entry);

// Width x height, Format_RGBA8888. Indices past the end of the data read as transparent, and
// entries past the end of the palette as transparent black.
QImage toImage(const SpriteAsset &sprite);

// toImage encoded as PNG.
QByteArray toPng(const SpriteAsset &sprite);

} // namespace sprite_png

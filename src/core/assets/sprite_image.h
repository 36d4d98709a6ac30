#pragma once
// From an image file to a sprite ready for upload: the size the device can hold, the name taken
// from the file name, and the decoded RGBA pixels.

#include "sprite_asset.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace sprite_image {

inline constexpr int kMaxWidth = 1920;
inline constexpr qint64 kMaxDataBytes = 0x3C000; // 245,760 bytes of 4-bit pixels
inline constexpr int kShrinkNumerator = 3;       // each step shrinks both sides to 3/4
inline constexpr int kShrinkDenominator = 4;

// The size an image of this size is decoded at: at most 1920 wide, then shrunk by 3/4 steps until
// height x ceil(width / 2) fits 245,760 bytes; never below 1 x 1.
QSize targetSize(QSize imageSize);

// The file name up to its first ".", without characters other than letters, digits, "_", " " and
// "-", at most 16 characters.
QString nameFromFileName(const QString &fileName);

// Decodes the first frame of an image file at its target size. Throws AssetNotice naming the file
// when its header declares more than asset_limits::kImagePixels pixels, DelvoError with the
// codec's error text when it cannot be decoded.
QImage decode(const QByteArray &file, const QString &fileName = {});

// The sprite of an image file: decode, name, convert.
SpriteAsset convertFile(const QByteArray &file, const QString &fileName);

} // namespace sprite_image

/*
 * Renders a sprite as an RGBA image and encodes it as PNG. Each palette entry is turned back into
 * a full-range colour, and every pixel's index looks up that table.
 */
#include "sprite_png.h"

#include "support/delvo_error.h"

#include <QBuffer>
#include <QImageWriter>

#include <array>

namespace sprite_png {

QRgb entryColour(QByteArrayView entry)
{
    if (entry.size() < sprite_format::kPaletteEntryBytes)
        return qRgba(0, 0, 0, 0);
    // The layout the conversion writes and the sprite panel edits: limited-range R, opacity,
    // limited-range B, limited-range G.
    const auto level = [&](int i) { return sprite_format::fullRange(quint8(entry[i])); };
    // Green comes from byte 3 and blue from byte 2; opacity is copied raw. A limited level of 235
    // gives 255, and 16 gives 0.
    return qRgba(level(0), level(3), level(2), quint8(entry[1]));
}

QImage toImage(const SpriteAsset &sprite)
{
    // Zero-initialized, so entry 0 is transparent black and is never read from the palette.
    std::array<QRgb, sprite_format::kPaletteEntries> colours{};
    const QByteArrayView palette(sprite.palette());
    for (int k = 1; k < sprite_format::kPaletteEntries; ++k) {
        const qint64 at = qint64(k) * sprite_format::kPaletteEntryBytes;
        colours[k] = at < palette.size() ? entryColour(palette.sliced(at)) : qRgba(0, 0, 0, 0);
    }
    QImage image(sprite.width(), sprite.height(), QImage::Format_RGBA8888);
    for (int y = 0; y < sprite.height(); ++y) {
        auto *row = image.scanLine(y);
        for (int x = 0; x < sprite.width(); ++x) {
            // indexAt returns a nibble, 0 to 15, so it always falls inside colours.
            const QRgb c = colours[sprite.indexAt(x, y)];
            row[4 * x] = uchar(qRed(c));
            row[4 * x + 1] = uchar(qGreen(c));
            row[4 * x + 2] = uchar(qBlue(c));
            row[4 * x + 3] = uchar(qAlpha(c));
        }
    }
    return image;
}

QByteArray toPng(const SpriteAsset &sprite)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(toImage(sprite)))
        throw DelvoError(QStringLiteral("PNG encoding failed: ") + writer.errorString());
    return png;
}

} // namespace sprite_png

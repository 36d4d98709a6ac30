/*
 * Turns RGBA pixels into a sprite. The image is padded to a multiple of 32 pixels, reduced to at
 * most 15 colours by median cut, and every pixel is mapped to the nearest of them, two pixels to a
 * byte. Index 0 stays transparent in both the palette and the pixel data.
 */
#include "sprite_conversion.h"

#include "support/delvo_error.h"

namespace {

using namespace sprite_format;

QByteArray paletteBytes(const std::vector<PaletteColour> &colours)
{
    QByteArray bytes(kPaletteBytes, '\0');
    // Entry 0 is left zero and colours beyond 15 are ignored; colour k goes to entry k + 1. Full
    // 255 maps to limited 235, and 0 maps to 16.
    for (size_t k = 0; k < colours.size() && k < size_t(kMaxColours); ++k) {
        char *entry = bytes.data() + kPaletteEntryBytes * (k + 1);
        entry[0] = char(limitedRange(colours[k].r));
        entry[1] = char(255); // opaque
        entry[2] = char(limitedRange(colours[k].b));
        entry[3] = char(limitedRange(colours[k].g));
    }
    return bytes;
}

// The image widened to paddedWidth, the added columns transparent; the input itself when no
// padding is needed.
QByteArray padRows(QByteArrayView rgba, int width, int height, int paddedWidth)
{
    // Even without padding, only width x height x 4 bytes are kept, dropping any surplus in rgba.
    if (paddedWidth == width)
        return rgba.first(qsizetype(width) * height * 4).toByteArray();
    // Zero fill gives the added columns alpha 0, which converts to index 0.
    QByteArray padded(qsizetype(paddedWidth) * height * 4, '\0');
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.data() + qsizetype(y) * width * 4, qsizetype(width) * 4,
                    padded.data() + qsizetype(y) * paddedWidth * 4);
    return padded;
}

} // namespace

int nearestPaletteIndex(const std::vector<PaletteColour> &palette, int r, int g, int b)
{
    // Larger than any distance between 8-bit colours, which is at most 3 x 255 x 255 = 195075, so
    // the first palette colour always wins the first comparison.
    int best = 0x40000000;
    int index = 0;
    for (size_t k = 0; k < palette.size(); ++k) {
        const int dr = r - palette[k].r;
        const int dg = g - palette[k].g;
        const int db = b - palette[k].b;
        const int distance = dr * dr + dg * dg + db * db;
        // Strict comparison keeps the earliest of equally near colours.
        if (distance < best) {
            best = distance;
            index = int(k) + 1;
        }
    }
    return index;
}

SpriteAsset convertSprite(const QString &name, int width, int height, QByteArrayView rgba)
{
    if (width < 0 || height < 0 || height > kMaxDimension)
        throw DelvoError(QStringLiteral("bad image size %1 x %2").arg(width).arg(height));
    // Width 33 pads to 64, width 32 stays 32, and width 0 stays 0.
    const qint64 paddedWidth = (qint64(width) + kWidthMultiple - 1) / kWidthMultiple * kWidthMultiple;
    if (paddedWidth > kMaxDimension)
        throw DelvoError(QStringLiteral("image too wide for a sprite: %1").arg(width));
    if (rgba.size() < qint64(width) * height * 4)
        throw DelvoError(QStringLiteral("image data too short: %1 bytes for %2 x %3").arg(rgba.size()).arg(width).arg(height));

    const int w = int(paddedWidth);
    const QByteArray pixels = padRows(rgba, width, height, w);
    const std::vector<PaletteColour> colours = median_cut::medianCut(pixels, kMaxColours);

    // Photos repeat colours along a row; remembering the last answer skips most searches.
    quint32 lastColour = 0xFFFFFFFF;
    int lastIndex = 0;
    auto indexOf = [&](const quint8 *px) {
        if (px[3] < median_cut::kAlphaThreshold)
            return 0;
        // Colours pack into 24 bits, so the starting lastColour of 0xFFFFFFFF never matches one.
        const quint32 colour = quint32(px[0]) << 16 | quint32(px[1]) << 8 | px[2];
        if (colour != lastColour) {
            lastColour = colour;
            lastIndex = nearestPaletteIndex(colours, px[0], px[1], px[2]);
        }
        return lastIndex;
    };

    QByteArray data(qsizetype(rowBytes(w)) * height, '\0');
    auto *out = reinterpret_cast<quint8 *>(data.data());
    const auto *in = reinterpret_cast<const quint8 *>(pixels.constData());
    for (qint64 i = 0; i < qint64(w) * height; i += 2) // w is even, so pairs never straddle rows
        *out++ = quint8(indexOf(in + 4 * i) << 4 | indexOf(in + 4 * (i + 1)));
    return SpriteAsset(name, w, height, paletteBytes(colours), data);
}

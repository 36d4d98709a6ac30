// Sprites exported as PNG: palette entries read in the layout the conversion writes and the sprite
// panel edits, the nibble order of the pixels, and sprites whose data is shorter than their size.

#include "assets/sprite_png.h"
#include "support/byte_list.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

// Byte 0 limited-range red, 1 opacity, 2 limited-range blue, 3 limited-range green.
TEST(SpritePng, ReadsPaletteEntriesAsLimitedRangeRedOpacityBlueGreen)
{
    struct Case {
        QByteArray entry;
        QRgb expected;
    };
    const Case cases[] = {
        {bytesOf({235, 255, 235, 235}), qRgba(255, 255, 255, 255)},
        {bytesOf({16, 0, 16, 16}), qRgba(0, 0, 0, 0)},
        {bytesOf({126, 200, 126, 126}), qRgba(128, 128, 128, 200)},
        {bytesOf({235, 255, 16, 126}), qRgba(255, 128, 0, 255)}, // orange: the channels do not mix
        {bytesOf({0, 255, 255, 240}), qRgba(0, 255, 255, 255)},  // outside 16-235: clamped
    };
    for (const Case &c : cases) {
        const QRgb got = sprite_png::entryColour(c.entry);
        EXPECT_EQ(got, c.expected) << std::hex << got << " for " << c.entry.toHex().toStdString();
    }
}

TEST(SpritePng, DecodesToTheSpritesPixels)
{
    QByteArray palette(64, '\0');
    palette.replace(4, 4, bytesOf({235, 255, 235, 235})); // 1: white
    palette.replace(8, 4, bytesOf({16, 128, 16, 16}));    // 2: half-transparent black
    // 3 x 2: row bytes = 2; the last nibble of each row is padding.
    const SpriteAsset sprite("s", 3, 2, palette, bytesOf({0x12, 0x0F, 0x21, 0x00}));
    const QByteArray png = sprite_png::toPng(sprite);
    ASSERT_TRUE(png.startsWith("\x89PNG"));

    QBuffer buffer;
    buffer.setData(png);
    const QImage image = QImageReader(&buffer).read().convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixelColor(0, 0).rgba(), qRgba(255, 255, 255, 255));
    EXPECT_EQ(image.pixelColor(1, 0).rgba(), qRgba(0, 0, 0, 128));
    EXPECT_EQ(image.pixelColor(2, 0).alpha(), 0) << "index 0 is transparent";
    EXPECT_EQ(image.pixelColor(0, 1).alpha(), 128);
    EXPECT_EQ(image.pixelColor(1, 1).rgba(), qRgba(255, 255, 255, 255));
    EXPECT_EQ(image.pixelColor(2, 1).alpha(), 0);
}

TEST(SpritePng, ShortDataAndPaletteReadAsTransparent)
{
    QByteArray palette(8, '\0');
    palette.replace(4, 4, bytesOf({235, 255, 235, 235}));
    const SpriteAsset sprite("short", 4, 4, palette, bytesOf({0x11, 0x1F}));
    const QImage image = sprite_png::toImage(sprite);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(image.pixel(3, 0)), 0) << "index 15 is past the palette";
    EXPECT_EQ(qAlpha(image.pixel(0, 3)), 0) << "past the data";
}

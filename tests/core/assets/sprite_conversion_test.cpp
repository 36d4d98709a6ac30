// Image to sprite conversion: padding, palette bytes, the median cut's splits and the nearest-colour
// indices.

#include "assets/median_cut.h"
#include "assets/sprite_conversion.h"
#include "support/byte_list.h"
#include "support/delvo_error.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using sprite_format::limitedRange;

// width x height pixels of one colour.
QByteArray solid(int width, int height, std::array<quint8, 4> rgba)
{
    // Repeats the four RGBA bytes once per pixel, row by row.
    QByteArray bytes;
    for (int i = 0; i < width * height; ++i)
        bytes.append(reinterpret_cast<const char *>(rgba.data()), 4);
    return bytes;
}

// Palette entries are 4 bytes each, so a 64-byte palette holds 16 entries.
QByteArray entry(const QByteArray &palette, int k) { return palette.mid(4 * k, 4); }


} // namespace

TEST(PaletteLevels, LimitedAndFullRange)
{
    // 0 maps to 16, 255 to 235, and 128 to 126. fullRange maps back and clamps values outside
    // 16–235.
    EXPECT_EQ(limitedRange(0), 16);
    EXPECT_EQ(limitedRange(255), 235);
    EXPECT_EQ(limitedRange(128), 126);
    EXPECT_EQ(sprite_format::fullRange(16), 0);
    EXPECT_EQ(sprite_format::fullRange(235), 255);
    EXPECT_EQ(sprite_format::fullRange(0), 0) << "below the range clamps";
    EXPECT_EQ(sprite_format::fullRange(255), 255) << "above the range clamps";
    // Every 8-bit value comes back within 1 after both mappings.
    for (int v = 0; v < 256; ++v)
        EXPECT_NEAR(sprite_format::fullRange(limitedRange(v)), v, 1) << v;
}

TEST(ConvertSprite, PadsTheWidthToAMultipleOf32WithTransparentColumns)
{
    // Width 33 pads to 64. At two pixels per byte that is 32 bytes × 10 rows = 320. The image's
    // pixels get index 1 and the padding columns index 0.
    const SpriteAsset s = convertSprite("pad", 33, 10, solid(33, 10, {200, 10, 10, 255}));
    EXPECT_EQ(s.width(), 64);
    EXPECT_EQ(s.height(), 10);
    ASSERT_EQ(s.data().size(), 320);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(s.indexAt(x, y), x < 33 ? 1 : 0) << x << "," << y;
    }
    // A width already a multiple of 32 stays as it is.
    EXPECT_EQ(convertSprite("w", 32, 2, solid(32, 2, {1, 2, 3, 255})).width(), 32);
    // Width 0 gives no data at all.
    EXPECT_EQ(convertSprite("w", 0, 5, QByteArray()).data().size(), 0);
}

TEST(ConvertSprite, FullyTransparentImageGivesZeroPaletteAndData)
{
    // Alpha 127 counts as transparent here, while alpha 128 in the next test counts as opaque.
    const SpriteAsset s = convertSprite("clear", 32, 4, solid(32, 4, {255, 255, 255, 127}));
    EXPECT_EQ(s.palette(), QByteArray(64, '\0'));
    EXPECT_EQ(s.data(), QByteArray(64, '\0'));
}

TEST(ConvertSprite, OneOpaqueColourGivesOneEntryAndIndexOneEverywhere)
{
    const SpriteAsset s = convertSprite("one", 32, 3, solid(32, 3, {0, 128, 255, 128}));
    // Entry 0 stays all zero for transparency.
    EXPECT_EQ(entry(s.palette(), 0), QByteArray(4, '\0'));
    // Entry bytes are limited-range R, a constant 255, limited-range B, then limited-range G. The
    // stripes test confirms G is the last byte: there G = 0 gives 16.
    EXPECT_EQ(entry(s.palette(), 1), bytesOf({limitedRange(0), 255, limitedRange(255), limitedRange(128)}));
    EXPECT_EQ(s.palette().mid(8), QByteArray(56, '\0'));
    // 32 × 3 pixels at index 1, two per byte, give 48 bytes of 0x11.
    EXPECT_EQ(s.data(), QByteArray(48, char(0x11)));
}

TEST(ConvertSprite, PacksEvenColumnsIntoTheHighNibble)
{
    // Columns alternate red and blue: red is split off first (larger range on R? equal: R wins).
    QByteArray rgba;
    for (int x = 0; x < 32; ++x)
        rgba += x % 2 == 0 ? bytesOf({255, 0, 0, 255}) : bytesOf({0, 0, 255, 255});
    const SpriteAsset s = convertSprite("stripes", 32, 1, rgba);
    // Split on R: the lower half (blue, R = 0) stays first.
    EXPECT_EQ(entry(s.palette(), 1), bytesOf({16, 255, 235, 16}));
    EXPECT_EQ(entry(s.palette(), 2), bytesOf({235, 255, 16, 16}));
    // Each byte holds red (index 2) at an even column in the high nibble and blue (index 1) at the
    // odd column in the low nibble: 0x21, 16 bytes per row.
    EXPECT_EQ(s.data(), QByteArray(16, char(0x21)));
}

TEST(ConvertSprite, RejectsPixelBuffersShorterThanTheSize)
{
    // 10 × 10 pixels need 400 bytes.
    EXPECT_THROW(convertSprite("short", 10, 10, QByteArray(399, '\0')), DelvoError);
    EXPECT_THROW(convertSprite("neg", -1, 10, QByteArray()), DelvoError);
    // 65520 pads to 65536, one more than a 16-bit width can hold.
    EXPECT_THROW(convertSprite("wide", 65520, 1, QByteArray(65520 * 4, '\0')), DelvoError) << "pads past 16 bits";
}

TEST(MedianCut, SplitsTwoColoursOnTheWiderChannelAndStops)
{
    struct Case {
        const char *what;
        std::array<quint8, 4> a, b;
    };
    // Green's range (70) beats red's (2) and blue's (10). Equal ranges split on red, and a
    // one-unit difference in blue still splits.
    const Case cases[] = {
        {"wider on green", {10, 20, 30, 255}, {12, 90, 40, 255}},
        {"equal ranges: red first", {0, 0, 0, 255}, {50, 50, 50, 255}},
        {"only blue differs", {7, 7, 7, 255}, {7, 7, 8, 255}},
    };
    for (const Case &c : cases) {
        // b comes first in the buffer, so the expected order can only come from sorting, not input
        // order.
        const QByteArray rgba = solid(10, 10, c.b) + solid(10, 10, c.a); // 100 pixels each
        // Two distinct colours make two boxes of 100 pixels each, which cannot split further.
        const auto palette = median_cut::medianCut(rgba);
        ASSERT_EQ(palette.size(), 2u) << c.what;
        // The box is sorted ascending on the split channel: a has the lower value in every case.
        EXPECT_EQ(palette[0], (PaletteColour{c.a[0], c.a[1], c.a[2]})) << c.what;
        EXPECT_EQ(palette[1], (PaletteColour{c.b[0], c.b[1], c.b[2]})) << c.what;
    }
}

TEST(MedianCut, WeightsByPixelCountAndAveragesWithTruncation)
{
    // Three colours, the split falls inside the run of the middle one: 3 x (0,0,0), 1 x (9,0,0), 2 x (10,0,0).
    QByteArray rgba = solid(3, 1, {0, 0, 0, 255}) + solid(1, 1, {9, 0, 0, 255}) + solid(2, 1, {10, 0, 0, 255});
    // Sorted on R, the split at half of the 6 pixels puts the three blacks alone in the first box.
    const auto two = median_cut::medianCut(rgba, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], (PaletteColour{0, 0, 0}));
    EXPECT_EQ(two[1], (PaletteColour{9, 0, 0})) << "(9 + 10 + 10) / 3 truncates to 9";
}

TEST(MedianCut, StopsAtFifteenColoursAndIgnoresTransparentPixels)
{
    QByteArray rgba;
    for (int i = 0; i < 40; ++i)
        rgba += bytesOf({i * 6, 255 - i * 6, (i * 37) % 256, 255});
    rgba += solid(50, 1, {1, 2, 3, 0}); // transparent: never a palette colour
    const auto palette = median_cut::medianCut(rgba);
    EXPECT_EQ(palette.size(), 15u);
    // Alpha 10 counts as transparent, so no pixel is left to make a colour.
    EXPECT_TRUE(median_cut::medianCut(solid(5, 5, {9, 9, 9, 10})).empty());
}

TEST(MedianCut, SamplesLargeBuffersAtAnEvenStep)
{
    // 200,000 pixels: step 3, so only pixels 0, 3, 6, ... count. Colour B sits on the others only.
    constexpr int kPixels = 200000;
    QByteArray rgba;
    rgba.reserve(kPixels * 4);
    for (int i = 0; i < kPixels; ++i)
        rgba += i % 3 == 0 ? bytesOf({10, 10, 10, 255}) : bytesOf({200, 200, 200, 255});
    const auto palette = median_cut::medianCut(rgba);
    // Only colour A is on the sampled pixels, so one box holds everything.
    ASSERT_EQ(palette.size(), 1u);
    EXPECT_EQ(palette[0], (PaletteColour{10, 10, 10}));
}

TEST(NearestPaletteIndex, FirstStrictlyNearestWinsOneBased)
{
    // Results are 1-based, so 0 is only returned for an empty palette.
    const std::vector<PaletteColour> palette{{0, 0, 0}, {100, 100, 100}, {100, 100, 100}, {255, 0, 0}};
    EXPECT_EQ(nearestPaletteIndex(palette, 10, 10, 10), 1);
    // (90,100,110) is equally far from entries 2 and 3, which hold the same colour; the first one
    // is kept.
    EXPECT_EQ(nearestPaletteIndex(palette, 90, 100, 110), 2) << "ties keep the first";
    EXPECT_EQ(nearestPaletteIndex(palette, 250, 5, 0), 4);
    // Both black and grey are at squared distance 3 × 50² = 7500, so index 1 wins.
    EXPECT_EQ(nearestPaletteIndex(palette, 50, 50, 50), 1) << "equal distance to 1 and 2: the first";
    EXPECT_EQ(nearestPaletteIndex({}, 1, 2, 3), 0);
}

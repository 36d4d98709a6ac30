// The colour math every colour screen shares: OKLCH conversions and the gamut search, opponent-axis
// wheel coordinates, 8-bit quantisation, the picker's disc mapping and the wheel images.

#include "colour/color_space_matrix.h"
#include "colour/oklch.h"
#include "colour/picker_mapping.h"
#include "colour/rgb8.h"
#include "colour/wheel_coords.h"
#include "colour/wheel_images.h"

#include <QImage>
#include <gtest/gtest.h>

#include <numbers>

#include <algorithm>
#include <cmath>

namespace {

// Each component is checked on its own with one tolerance, and a failure names the component's
// index.
void expectNear3(const std::array<double, 3> &actual, const std::array<double, 3> &expected, double tolerance)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

} // namespace

TEST(OklchConversion, MatchesPublishedReferenceValues)
{
    struct Case {
        int r, g, b;
        double L, C, h;
    };
    // Pure red, green and blue must match the reference L, C and hue (in degrees) to within 1e-3.
    const Case cases[] = {
        {255, 0, 0, 0.62796, 0.25768, 29.234},
        {0, 255, 0, 0.86644, 0.29483, 142.495},
        {0, 0, 255, 0.45201, 0.31321, 264.052},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        expectNear3(srgbToOklch(c.r, c.g, c.b), {c.L, c.C, c.h}, 1e-3);
    }
}

TEST(OklchConversion, WhiteAndBlackSitOnTheGreyAxis)
{
    const Oklch white = srgbToOklch(255, 255, 255);
    EXPECT_NEAR(white[0], 1.0, 1e-6);
    EXPECT_NEAR(white[1], 0.0, 1e-6);

    // Black must come out as exact zeros, hue included, not merely close to them.
    EXPECT_EQ(srgbToOklch(0, 0, 0), (Oklch{0.0, 0.0, 0.0}));
}

TEST(OklchConversion, EveryEightBitColourOnAGridRoundTrips)
{
    // A step of 15 reaches 255 exactly (17 × 15), giving 18 values per channel and 5832 colours.
    // Each must convert to OKLCH and back to the very same 8-bit triple, with the hue kept in [0,
    // 360).
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15) {
                const auto [L, C, h] = srgbToOklch(r, g, b);
                ASSERT_GE(h, 0.0);
                ASSERT_LT(h, 360.0);
                ASSERT_EQ(oklchToSrgb255(L, C, h), (Srgb8{r, g, b})) << r << "," << g << "," << b;
            }
}

TEST(OklchConversion, TransferFunctionRoundTripsAndClampsOutOfGamutLight)
{
    // All 256 codes survive decoding to linear light and re-encoding.
    for (int c = 0; c <= 255; ++c)
        ASSERT_EQ(srgbEncode(srgbDecode(c)), c);
    EXPECT_EQ(srgbEncode(-0.5), 0);
    EXPECT_EQ(srgbEncode(1.7), 255);
    // The linear segment near black, below the 0.0031308 knee.
    EXPECT_EQ(srgbEncode(0.001), 3);
}

TEST(OklchConversion, LinearRgbIsNotClamped)
{
    // This L, C and hue lie outside sRGB, and the linear result is returned unclamped, with red
    // above 1 and green below 0.
    const LinearRgb lin = oklchToLinearRgb(0.6, 0.45, 30);
    EXPECT_GT(lin[0], 1.0);
    EXPECT_LT(lin[1], 0.0);
}

TEST(OklchMaxChroma, NothingButGreyAtTheEndsOfLightness)
{
    for (double h : {0.0, 29.0, 90.0, 142.5, 200.0, 264.0, 359.9}) {
        // At L 0 and L 1, only chroma 0 fits the gamut, whatever the hue.
        EXPECT_EQ(maxChromaForLH(0.0, h), 0.0) << h;
        EXPECT_EQ(maxChromaForLH(1.0, h), 0.0) << h;
    }
}

TEST(OklchMaxChroma, FindsTheGamutBoundaryAndNeverExceedsTheCeiling)
{
    // The grid covers L from 0.05 to 0.95 in steps of 0.1 and hue every 17 degrees. The chroma
    // found must stay inside [0, 1] within 0.001, yet adding 0.001 must leave it, which pins the
    // search to the boundary within that step. It must also be positive and never above 0.5.
    for (double L = 0.05; L < 1.0; L += 0.1)
        for (double h = 0; h < 360; h += 17) {
            SCOPED_TRACE(testing::Message() << "L " << L << " h " << h);
            const double c = maxChromaForLH(L, h);
            ASSERT_GT(c, 0.0);
            ASSERT_LE(c, 0.5);
            for (double v : oklchToLinearRgb(L, c, h)) {
                ASSERT_GE(v, -0.001);
                ASSERT_LE(v, 1.001);
            }
            const LinearRgb beyond = oklchToLinearRgb(L, c + 0.001, h);
            const bool outside = std::any_of(beyond.begin(), beyond.end(),
                                             [](double v) { return v < -0.001 || v > 1.001; });
            ASSERT_TRUE(outside);
        }
}

TEST(OklchMaxChroma, SrgbRedIsOnItsOwnBoundary)
{
    const auto [L, C, h] = srgbToOklch(255, 0, 0);
    // sRGB red already sits at the gamut edge for its own L and hue, so the search must return
    // red's own chroma within 2e-3.
    EXPECT_NEAR(maxChromaForLH(L, h), C, 2e-3);
}

TEST(WheelCoords, GainsRoundTripThroughOpponentAxes)
{
    // The cases include gains above 1, negative gains and zero gains, all of which must survive
    // the round trip to 1e-12.
    const Gains cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3, 1.7, -0.4}, {2, 2, 2}, {0, 0, 0}};
    for (const Gains &g : cases) {
        const auto [x, y, z] = rgbToWheelCoords(g);
        expectNear3(wheelCoordsToRgb(x, y, z), g, 1e-12);
    }
    EXPECT_EQ(rgbToWheelCoords({1, 1, 1}), (WheelCoords{0, 0, 0}));
}

TEST(WheelCoords, IdentityRedLiesWhereTheWheelDrawsIt)
{
    // Red lands at x = 1/√2, y = 1/√6 and z = −2/√3, while unity (1,1,1) is the origin.
    expectNear3(rgbToWheelCoords({1, 0, 0}), {0.7071, 0.4082, -1.1547}, 1e-4);
}

TEST(WheelCoords, PointerPositionMapsOntoADiscOfRadiusTwo)
{
    struct Case {
        QPointF p;
        double x, y;
    };
    // The wheel is 100 px across, so its 50 px radius maps to 2 and each 25 px is 1. Points past
    // the rim keep their direction and are pulled to radius 2: (−50, 150) is (−100, +100) px from
    // the centre, which becomes (−√2, −√2).
    const Case cases[] = {
        {{50, 50}, 0, 0},     // centre is unity
        {{100, 50}, 2, 0},    // right rim
        {{50, 0}, 0, 2},      // top of the wheel is +y: screen y grows downwards
        {{75, 75}, 1, -1},    // inside, lower right
        {{250, 50}, 2, 0},    // far outside on the right is pulled onto the rim
        {{-50, 150}, -std::sqrt(2.0), -std::sqrt(2.0)}, // outside on the diagonal, same direction
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        // The third coordinate, 0.3, is passed through unchanged by the pointer mapping.
        expectNear3(wheelPositionToRgb(c.p, 100, 0.3), wheelCoordsToRgb(c.x, c.y, 0.3), 1e-12);
    }
}

TEST(ColorSpaceMatrix, KeepsItsOwnCopyOfTheRows)
{
    ColorSpaceMatrix::Rows rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // The matrix copies the rows both in and out, so later edits to either copy leave the model
    // unchanged.
    const ColorSpaceMatrix model(rows);
    rows[0][0] = 100;
    EXPECT_EQ(model.matrix()[0][0], 1);

    ColorSpaceMatrix::Rows handedOut = model.matrix();
    handedOut[2][2] = -1;
    EXPECT_EQ(model.matrix(), (ColorSpaceMatrix::Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
}

TEST(ColorRgb8, RoundsAndClampsEachChannel)
{
    struct Case {
        double channel;
        int expected;
    };
    // Each channel is scaled by 255, rounded and clamped. For example, 0.5 × 255 = 127.5 gives
    // 128, 0.499 gives 127.2 so 127, 0.001 gives 0.26 so 0, and 0.002 gives 0.51 so 1.
    const Case cases[] = {{0.0, 0}, {1.0, 255}, {0.5, 128}, {0.499, 127}, {-0.2, 0}, {1.3, 255}, {0.001, 0}, {0.002, 1}};
    for (const Case &c : cases) {
        const Rgb8 colour(c.channel, c.channel, c.channel);
        EXPECT_EQ(colour.r8(), c.expected) << c.channel;
        EXPECT_EQ(colour.g8(), c.expected) << c.channel;
        EXPECT_EQ(colour.b8(), c.expected) << c.channel;
    }
    // Building from a QColor keeps its 8-bit values exactly.
    const Rgb8 fromColour(QColor(12, 200, 255));
    EXPECT_EQ((std::array{fromColour.r8(), fromColour.g8(), fromColour.b8()}), (std::array{12, 200, 255}));
}

TEST(ColorPickerMapping, GreyIsTheCentreAndSaturatedColoursTheRim)
{
    // Any grey, black and white included, maps to the disc's centre.
    for (int v : {0, 60, 128, 255}) {
        const PickerPoint grey = colourToWheel(QColor(v, v, v));
        EXPECT_NEAR(grey.x, 0.0, 1e-3) << v;
        EXPECT_NEAR(grey.y, 0.0, 1e-3) << v;
    }
    // The primaries and magenta lie on the unit rim to within 2e-3.
    for (const QColor &primary : {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 0, 255)}) {
        const PickerPoint p = colourToWheel(primary);
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 2e-3) << primary.name().toStdString();
    }
    // Red's hue is about 29 degrees: right of centre and above it on screen.
    const PickerPoint red = colourToWheel(QColor(255, 0, 0));
    // At about 29 degrees, cos gives x ≈ 0.87 and sin gives 0.48, which shows as y ≈ −0.48 because
    // screen y grows downwards.
    EXPECT_GT(red.x, 0.8);
    EXPECT_LT(red.y, -0.4);
}

TEST(ColorPickerMapping, WheelToColourAndBackReturnsThePoint)
{
    const struct {
        double x, y, L;
    } cases[] = {{0.3, -0.2, 0.7}, {-0.5, 0.5, 0.5}, {0.0, 0.9, 0.6}, {0, 0, 0.4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " L " << c.L);
        // Tolerances are looser for x and y than for L because the colour passes through 8-bit
        // quantisation on its way back.
        const QColor colour = wheelToColour(c.x, c.y, c.L);
        EXPECT_EQ(colour.alpha(), 255);
        const PickerPoint back = colourToWheel(colour);
        EXPECT_NEAR(back.L, c.L, 0.01);
        EXPECT_NEAR(back.x, c.x, 0.03);
        EXPECT_NEAR(back.y, c.y, 0.03);
    }
    // Outside the unit disc is the rim in the same direction.
    EXPECT_EQ(wheelToColour(3, 0, 0.6), wheelToColour(1, 0, 0.6));
}

namespace {

// Every pixel beyond rimStart + 1 from the centre is transparent, every pixel inside rimStart is
// opaque, and the ring between anti-aliases.
void expectDiscAlpha(const QImage &image, double rimStart)
{
    // Distance is measured from each pixel's centre to the image's centre.
    const double half = image.width() / 2.0;
    int partial = 0;
    for (int i = 0; i < image.height(); ++i)
        for (int j = 0; j < image.width(); ++j) {
            const double d = std::hypot(j - half + 0.5, i - half + 0.5);
            const int alpha = qAlpha(image.pixel(j, i));
            if (d > rimStart + 1)
                ASSERT_EQ(alpha, 0) << j << "," << i;
            else if (d <= rimStart)
                ASSERT_EQ(alpha, 255) << j << "," << i;
            else if (alpha > 0 && alpha < 255)
                ++partial;
        }
    // At least one partly transparent pixel must exist, so a hard-edged disc fails the check.
    EXPECT_GT(partial, 0);
}

} // namespace

TEST(WheelImage, OklchDiscIsOpaqueInsideAndAntiAliasedAtTheRim)
{
    // For 48 px the disc is fully opaque out to radius 23, one pixel inside the edge, and the
    // corners are empty.
    const QImage image = oklchWheelImage(48, 0.7);
    ASSERT_EQ(image.size(), QSize(48, 48));
    expectDiscAlpha(image, 48 / 2.0 - 1);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);

    // Near the centre is the grey of that lightness; the right rim is hue 0 (a pink-red).
    const QColor centre = image.pixelColor(24, 24);
    EXPECT_LE(std::abs(centre.red() - centre.green()), 4);
    EXPECT_LE(std::abs(centre.green() - centre.blue()), 4);
    // Pixel (45, 23) is near the right rim, just above the centre row, where hue is close to 0.
    const QColor right = image.pixelColor(45, 23);
    EXPECT_GT(right.red(), right.green() + 40);
}

TEST(WheelImage, OklchDiscMatchesTheGamutLimitOfEveryPixelsOwnHue)
{
    // The disc samples the gamut limit by hue; every pixel must still be the colour its own hue and
    // distance give, to within one 8-bit step.
    for (const double L : {0.25, 0.62, 0.93}) {
        const int n = 96;
        const QImage image = oklchWheelImage(n, L);
        const double half = n / 2.0;
        // R is the opaque radius, so the pixel at distance d should show chroma d/R of the maximum
        // for its hue.
        const double R = half - 1.0;
        // Every third row and column is sampled, three lightnesses each.
        for (int i = 0; i < n; i += 3) {
            for (int j = 0; j < n; j += 3) {
                const double dx = j - half + 0.5;
                const double dy = i - half + 0.5;
                const double d = std::hypot(dx, dy);
                if (d > R)
                    continue;
                // Hue is taken from atan2 of −dy because screen y grows downwards, so a pixel
                // above the centre has a positive angle.
                const double hue = normaliseHue(std::atan2(-dy, dx) * 180.0 / std::numbers::pi);
                const auto [r, g, b] = oklchToSrgb255(L, d / R * maxChromaForLH(L, hue), hue);
                const QColor shown = image.pixelColor(j, i);
                EXPECT_LE(std::abs(shown.red() - r), 1) << L << " " << i << "," << j;
                EXPECT_LE(std::abs(shown.green() - g), 1) << L << " " << i << "," << j;
                EXPECT_LE(std::abs(shown.blue() - b), 1) << L << " " << i << "," << j;
            }
        }
    }
}

TEST(WheelImage, OpponentDiscShowsUnityAtTheCentreAndRedTowardsItsPrimary)
{
    const QImage image = opponentWheelImage(40, 0.0);
    ASSERT_EQ(image.size(), QSize(40, 40));
    // The opponent disc stays opaque to radius 19.5 on a 40 px image, half a pixel further out
    // than the OKLCH disc's one-pixel inset.
    expectDiscAlpha(image, 40 / 2.0 - 0.5);

    const QColor centre = image.pixelColor(20, 20); // half a pixel off unity
    EXPECT_GE(std::min({centre.red(), centre.green(), centre.blue()}), 235);
    // Pixel 39 is at the right rim, where x is close to +2.
    const QColor right = image.pixelColor(39, 20);                  // x = +2: red up, green down
    EXPECT_GT(right.red(), right.green());
    // Lowering z darkens the whole disc.
    EXPECT_LT(opponentWheelImage(40, -1.0).pixelColor(20, 20).red(), 255);
}

TEST(WheelImage, IsMadeAtThePhysicalSizeForTheDevicePixelRatio)
{
    // A device pixel ratio of 2 doubles the physical size to 40 × 40 while the logical size stays
    // 20 × 20.
    for (const QImage &image : {oklchWheelImage(20, 0.5, 2.0), opponentWheelImage(20, 0.0, 2.0)}) {
        EXPECT_EQ(image.size(), QSize(40, 40));
        EXPECT_EQ(image.devicePixelRatio(), 2.0);
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(20, 20));
    }
    // The rim is checked in physical pixels: radius 40 / 2 − 1 = 19.
    expectDiscAlpha(oklchWheelImage(20, 0.5, 2.0), 40 / 2.0 - 1);
}

TEST(WheelImage, TinySizesGiveTransparentImagesWithoutDividingByZero)
{
    // Sizes 0, 1 and 2 still give images of the requested width, which shows the disc maths copes
    // with a radius of zero or less.
    for (int size : {0, 1, 2}) {
        EXPECT_EQ(oklchWheelImage(size, 0.5).width(), size);
        EXPECT_EQ(opponentWheelImage(size, 0.0).width(), size);
    }
}

TEST(WheelImageCache, ReusesTheDiscWhileLightnessMovesLessThanAHundredth)
{
    // generations() counts how many discs the cache has actually drawn.
    OklchWheelCache cache;
    const QImage first = cache.image(32, 0.50);
    // 0.505 and 0.4951 are each within 0.01 of 0.50, so both return the first image itself, with
    // the same cacheKey.
    EXPECT_EQ(cache.image(32, 0.505).cacheKey(), first.cacheKey());
    EXPECT_EQ(cache.image(32, 0.4951).cacheKey(), first.cacheKey());
    EXPECT_EQ(cache.generations(), 1);

    struct Step {
        int size;
        double L;
        qreal dpr;
    };
    // Each request differs from the one before in one key.
    const Step steps[] = {{32, 0.52, 1.0}, {33, 0.52, 1.0}, {33, 0.52, 2.0}};
    int expected = 1;
    for (const Step &s : steps) {
        cache.image(s.size, s.L, s.dpr);
        EXPECT_EQ(cache.generations(), ++expected) << s.size << " " << s.L << " " << s.dpr;
    }
    // The cache is of the last request: 0.515 is within 0.01 of 0.52 but not of the first 0.50.
    cache.image(33, 0.515, 2.0);
    // 0.515 is 0.005 from the last stored 0.52, so no new disc is drawn.
    EXPECT_EQ(cache.generations(), expected);
}

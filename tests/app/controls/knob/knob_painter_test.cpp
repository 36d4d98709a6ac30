// The knob face cache: one image per distinct appearance, oldest out at 401, sharp at ratio 2.

#include "controls/knob/knob_noise.h"
#include "controls/knob/knob_painter.h"
#include "controls/knob/rotary_knob.h"
#include "knob_props.h"

#include <QImage>

#include <cmath>
#include <numbers>
#include <gtest/gtest.h>

namespace {

// 482 distinct appearances: 241 value steps, plain and bipolar.
KnobAppearance nth(int i)
{
    KnobAppearance a;
    a.size = QSizeF(60, 60);
    a.valuePosition = (i % 241) / 240.0;
    a.bipolar = i >= 241;
    a.zeroPosition = 0.5;
    return a;
}

} // namespace

TEST(KnobPainter, EvictsTheOldestInsertedImageAt401EvenAfterAHit)
{
    KnobPainter::clearCache();
    for (int i = 0; i < 400; ++i)
        KnobPainter::image(nth(i), 1);
    EXPECT_EQ(KnobPainter::cacheSize(), 400);
    KnobPainter::image(nth(0), 1); // a hit does not make it younger
    EXPECT_EQ(KnobPainter::cacheSize(), 400);
    KnobPainter::image(nth(400), 1);
    EXPECT_EQ(KnobPainter::cacheSize(), 400);
    EXPECT_FALSE(KnobPainter::isCached(nth(0), 1));
    EXPECT_TRUE(KnobPainter::isCached(nth(1), 1));
    EXPECT_TRUE(KnobPainter::isCached(nth(400), 1));
}

TEST(KnobPainter, KeyFollowsTheVisibleStepsOnly)
{
    KnobAppearance a = nth(10);
    KnobAppearance b = a;
    b.valuePosition += 0.4 / 240; // within the same visual step
    EXPECT_EQ(KnobPainter::cacheKey(a, 1), KnobPainter::cacheKey(b, 1));
    b.valuePosition = a.valuePosition + 1.0 / 240;
    EXPECT_NE(KnobPainter::cacheKey(a, 1), KnobPainter::cacheKey(b, 1));
    KnobAppearance c = a;
    c.zeroPosition = 0.1; // not bipolar: the zero position does not matter
    EXPECT_EQ(KnobPainter::cacheKey(a, 1), KnobPainter::cacheKey(c, 1));
    c.notchPositions = {0.0, 1.0}; // at the track's ends: no notch drawn
    EXPECT_EQ(KnobPainter::cacheKey(a, 1), KnobPainter::cacheKey(c, 1));
    c.notchPositions = {0.5};
    EXPECT_NE(KnobPainter::cacheKey(a, 1), KnobPainter::cacheKey(c, 1));
    EXPECT_NE(KnobPainter::cacheKey(a, 1), KnobPainter::cacheKey(a, 2));
}

TEST(KnobPainter, RendersAtTwiceThePixelsForRatioTwo)
{
    KnobPainter::clearCache();
    const QImage sharp = KnobPainter::image(nth(120), 2);
    EXPECT_EQ(sharp.size(), QSize(120, 120));
    EXPECT_EQ(sharp.devicePixelRatio(), 2);
    EXPECT_EQ(KnobPainter::image(nth(120), 1.5).size(), QSize(90, 90));

    // A knob rendered into an image of ratio 2 paints from the ratio-2 image.
    RotaryKnob knob(knobProps(0, 360, 180, QStringLiteral("%.1f")));
    knob.resize(knob.sizeHint());
    QImage target(knob.size() * 2, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(2);
    target.fill(Qt::black);
    knob.render(&target);
    EXPECT_TRUE(KnobPainter::isCached(knob.look(false).face, 2));
    EXPECT_FALSE(KnobPainter::isCached(knob.look(false).face, 1));
    // A point of the amber arc (ring centre line, 20 px from the face centre, at 250 degrees) is amber.
    const double angle = 250 * std::numbers::pi / 180;
    const QPointF onArc = QPointF(30, 30) + 20 * QPointF(std::cos(angle), std::sin(angle));
    const QColor c = target.pixelColor((2 * onArc).toPoint());
    EXPECT_GT(c.red(), 180) << c.name().toStdString();
    EXPECT_GT(c.red(), c.blue() + 80) << c.name().toStdString();
}

TEST(KnobNoise, IsGreyGrainFromAFixedSeed)
{
    const QImage noise = KnobNoise::make();
    ASSERT_EQ(noise.size(), QSize(256, 256));
    int lowest = 255;
    int highest = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb p = noise.pixel(x, y);
            ASSERT_EQ(qRed(p), qGreen(p));
            ASSERT_EQ(qRed(p), qBlue(p));
            ASSERT_EQ(qAlpha(p), 255);
            lowest = std::min(lowest, qRed(p));
            highest = std::max(highest, qRed(p));
        }
    }
    EXPECT_EQ(lowest, 128);
    EXPECT_EQ(highest, 147);
    EXPECT_EQ(noise, KnobNoise::make());
}

// The shared wheel marks painted into an image: value arcs must run the right way round from the
// right anchor (QPainter's own angles run the other way), and the indicator must sit at (x, y).

#include "colour/wheel_marks.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr int kSize = 200;

WheelPaintState state(double x = 0, double y = 0)
{
    return {.wheelX = x, .wheelY = y, .arcValue = 0, .wheelRadius = 89, .outerRadius = 100, .centre = {100, 100}};
}

QImage paint(const std::function<void(WheelMarks &)> &draw, const WheelPaintState &s = state())
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    WheelMarks marks(painter, s);
    draw(marks);
    return image;
}

// Whether the accent colour is on the arc's centre line at this screen angle (clockwise degrees).
bool accentAt(const QImage &image, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const double r = 95.5;
    const QColor c = image.pixelColor(int(100 + r * std::cos(a)), int(100 + r * std::sin(a)));
    const QColor accent = WheelMarks::defaultStyle().accentColor;
    return std::abs(c.red() - accent.red()) < 8 && std::abs(c.green() - accent.green()) < 8
           && std::abs(c.blue() - accent.blue()) < 8;
}

} // namespace

TEST(WheelMarks, ValueArcsRunClockwiseFromTheirAnchors)
{
    struct Case {
        bool bipolar;
        double value;
        std::vector<double> lit;
        std::vector<double> dark;
    };
    const Case cases[] = {
        {false, 0.0, {}, {140, 200, 270, 0, 90}},
        {false, 0.25, {140, 180, 200}, {215, 270, 90}},
        {false, 1.0, {140, 200, 270, 0, 40}, {90, 60, 120}},
        {true, 0.5, {}, {140, 200, 265, 275, 0, 40, 90}},
        {true, 1.0, {280, 0, 40}, {260, 200, 140, 90}},
        {true, 0.0, {260, 200, 140}, {280, 0, 40, 90}},
        {true, 0.75, {280, 330}, {260, 0, 40}},
    };
    for (const Case &c : cases) {
        const QImage image = paint([&](WheelMarks &m) { c.bipolar ? m.bipolarArc(c.value) : m.unipolarArc(c.value); });
        for (double degrees : c.lit)
            EXPECT_TRUE(accentAt(image, degrees)) << (c.bipolar ? "bipolar " : "unipolar ") << c.value << " at " << degrees;
        for (double degrees : c.dark)
            EXPECT_FALSE(accentAt(image, degrees)) << (c.bipolar ? "bipolar " : "unipolar ") << c.value << " at " << degrees;
    }
}

TEST(WheelMarks, IndicatorSitsAtThePositionTimesTheWheelRadius)
{
    const QImage image = paint([](WheelMarks &m) { m.indicator(); }, state(0.5, -0.5));
    const QPointF at(100 + 44.5, 100 - 44.5);
    // White on the ring (radius 6.5), dimmer inside it, nothing beyond it.
    EXPECT_GT(qGray(image.pixel((at + QPointF(6.5, 0)).toPoint())), 120); // a 1.5 px ring covers no pixel whole
    const int inside = qGray(image.pixel(at.toPoint()));
    EXPECT_GT(inside, 40);
    EXPECT_LT(inside, 200);
    EXPECT_EQ(qGray(image.pixel((at + QPointF(10, 0)).toPoint())), 0);
}

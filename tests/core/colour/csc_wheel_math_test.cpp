// A colour-matrix wheel turning pointer positions into a row of gains: the first contact picks the
// arc or the disc, the arc moves only the grey-axis gain z, the disc only the chroma x, y.

#include "colour/csc_wheel_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr Gains kRed{1, 0, 0};

void expectCoords(const Gains &row, double x, double y, double z, const char *name)
{
    const WheelCoords c = rgbToWheelCoords(row);
    EXPECT_NEAR(c[0], x, 1e-9) << name << " x";
    EXPECT_NEAR(c[1], y, 1e-9) << name << " y";
    EXPECT_NEAR(c[2], z, 1e-9) << name << " z";
}

} // namespace

TEST(CscWheelMath, FirstContactBeyondFortyPixelsDragsTheArc)
{
    EXPECT_EQ(csc_wheel::dragModeAt({40, 0}), csc_wheel::DragMode::disc);
    EXPECT_EQ(csc_wheel::dragModeAt({0, -40}), csc_wheel::DragMode::disc);
    EXPECT_EQ(csc_wheel::dragModeAt({28.3, 28.3}), csc_wheel::DragMode::arc); // 40.02 away
    EXPECT_EQ(csc_wheel::dragModeAt({0, 47}), csc_wheel::DragMode::arc);
}

TEST(CscWheelMath, ArcMovesOnlyZAndDiscMovesOnlyChroma)
{
    const WheelCoords red = rgbToWheelCoords(kRed);
    const double s = 1 / std::sqrt(2.0);
    struct ArcCase {
        const char *name;
        QPointF at;
        double z;
    };
    const ArcCase arcCases[] = {
        {"top is neutral", {0, -44}, 0},
        {"start of the arc (lower left)", {-44 * s, 44 * s}, -2},
        {"end of the arc (lower right)", {44 * s, 44 * s}, 2},
        {"gap, nearer the end", {10, 44}, 2},
        {"left, a third of the way", {-44, 0}, -2 + 4.0 / 6},
    };
    for (const ArcCase &c : arcCases)
        expectCoords(csc_wheel::rowForArc(kRed, c.at), red[0], red[1], c.z, c.name);

    struct DiscCase {
        const char *name;
        QPointF at;
        double x;
        double y;
    };
    const DiscCase discCases[] = {
        {"centre", {0, 0}, 0, 0},
        {"right rim", {40, 0}, 2, 0},
        {"up is positive y", {0, -20}, 0, 1},
        {"outside: pulled onto the rim", {0, 80}, 0, -2},
    };
    for (const DiscCase &c : discCases)
        expectCoords(csc_wheel::rowForDisc(kRed, c.at), c.x, c.y, red[2], c.name);
}

TEST(CscWheelMath, DotAndArcShowWhereTheRowLies)
{
    // Identity red sits at x = 1/sqrt(2), y = 1/sqrt(6): right of the centre and above it.
    const QPointF dot = csc_wheel::dotOffset(kRed, 40);
    EXPECT_NEAR(dot.x(), 40 / (2 * std::sqrt(2.0)), 1e-9);
    EXPECT_NEAR(dot.y(), -40 / (2 * std::sqrt(6.0)), 1e-9);
    // Unity gains are the neutral top of the arc; identity red lies at z = -2/sqrt(3), left of it.
    EXPECT_NEAR(csc_wheel::arcValueOf({1, 1, 1}), 0.5, 1e-9);
    EXPECT_NEAR(csc_wheel::arcValueOf(kRed), (2 - 2 / std::sqrt(3.0)) / 4, 1e-9);
    EXPECT_NEAR(csc_wheel::arcValueOf(wheelCoordsToRgb(0.3, -0.2, -2)), 0, 1e-9);
}

// Tone curves: the shapes a user's points make must never overshoot, extrapolate or divide by zero.

#include "colour/monotonic_spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Evaluates n evenly spaced x values from 0 to 1 inclusive, so the default of 201 steps by 0.005.
std::vector<double> sampled(const Lut1D &lut, int n = 201)
{
    std::vector<double> ys;
    for (int i = 0; i < n; ++i)
        ys.push_back(lut.eval(double(i) / (n - 1)));
    return ys;
}

} // namespace

TEST(Lut1D, FallsBackToTheIdentityWithoutTwoUsablePoints)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The cases are: no points, one point, two identical points out of range, and NaN coordinates
    // that leave a single usable point. Each gives the identity.
    const std::vector<std::vector<QPointF>> cases{
        {}, {{0.3, 0.7}}, {{-1, -1}, {-1, -1}}, {{nan, 0.5}, {0.5, nan}, {0.2, 0.2}}};
    for (const auto &points : cases) {
        const Lut1D lut = Lut1D::fromPoints(points);
        for (double x : {0.0, 0.125, 0.5, 0.9, 1.0})
            EXPECT_DOUBLE_EQ(lut.eval(x), x) << points.size() << " points";
    }
}

TEST(Lut1D, CollinearPointsGiveExactlyALine)
{
    // Equality is checked exactly, not within a tolerance, so the input is sorted and a straight
    // line is reproduced without rounding.
    const Lut1D lut = Lut1D::fromPoints({{1, 1}, {0, 0}, {0.5, 0.5}}); // unsorted on purpose
    for (int i = 0; i <= 32; ++i)
        EXPECT_EQ(lut.eval(i / 32.0), i / 32.0);
}

TEST(Lut1D, StaysMonotoneFlatOutsideAndClampedInside)
{
    // Every sample is at least the one before. Outside the points the curve holds the end values,
    // 0.05 and 0.95.
    const Lut1D rising = Lut1D::fromPoints({{0.1, 0.05}, {0.3, 0.1}, {0.35, 0.8}, {0.9, 0.95}});
    const std::vector<double> ys = sampled(rising);
    for (std::size_t i = 1; i < ys.size(); ++i)
        EXPECT_GE(ys[i], ys[i - 1]) << "at sample " << i;
    EXPECT_EQ(rising.eval(0.0), 0.05) << "flat before the first point";
    EXPECT_EQ(rising.eval(1.0), 0.95) << "flat after the last point";

    const Lut1D peaked = Lut1D::fromPoints({{0, 0}, {0.5, 1}, {1, 0}}); // a maximum at full scale
    for (double y : sampled(peaked)) {
        EXPECT_GE(y, 0.0);
        EXPECT_LE(y, 1.0);
    }
}

TEST(Lut1D, DuplicateXIsSteepButFinite)
{
    // Two points share x = 0.5. Every sample stays finite and non-decreasing, and the curve jumps
    // from 0.2 below the step to 0.8 above it.
    const Lut1D lut = Lut1D::fromPoints({{0, 0}, {0.5, 0.2}, {0.5, 0.8}, {1, 1}});
    const std::vector<double> ys = sampled(lut);
    for (std::size_t i = 0; i < ys.size(); ++i) {
        ASSERT_TRUE(std::isfinite(ys[i])) << "at sample " << i;
        if (i > 0) {
            EXPECT_GE(ys[i], ys[i - 1]) << "at sample " << i;
        }
    }
    EXPECT_LT(lut.eval(0.49), 0.2) << "below the step, the lower segment";
    EXPECT_GT(lut.eval(0.51), 0.8) << "above the step, the upper segment";
}

TEST(MonotonicSpline, LocalMaximumHasAFlatTopWithoutOvershoot)
{
    const MonotonicSpline spline({{0, 0}, {0.4, 0.6}, {1, 0.2}});
    // Nothing rises above the middle point's 0.6, apart from 1e-12 of rounding slack. Beyond the
    // ends the values hold at 0 and 0.2.
    for (int i = 0; i <= 100; ++i)
        EXPECT_LE(spline.evaluate(i / 100.0), 0.6 + 1e-12);
    EXPECT_EQ(spline.evaluate(0.4), 0.6);
    EXPECT_EQ(spline.evaluate(-0.5), 0.0);
    EXPECT_EQ(spline.evaluate(1.5), 0.2);
}

TEST(MonotonicSpline, IsNotClampedWhereTheCurveLeavesTheUnitRange)
{
    // Points above 1 carry the curve above 1; the spline itself does not clamp.
    const MonotonicSpline spline({{0, 0.2}, {0.5, 1.4}, {1, 1.6}});
    EXPECT_GT(spline.evaluate(0.75), 1.0);
}

// The shadows and midtones boundaries: which flag a press takes, how far a drag may move each, and
// how a value from the device is kept apart from the other level.

#include "colour/grade_boundaries.h"

#include <gtest/gtest.h>

using tone_curve_protocol::GradeLeaf;

TEST(GradeBoundaries, APressTakesTheNearestFlagAndTiesGoToTheEarlierOne)
{
    // Levels and blends map to pixels as a fraction of the width: 0.25 × 400 = 100, and a blend of
    // 0.1 is 40 either side. A press at 200 is 60 from both 140 and 260, and the earlier flag,
    // shadowBlendRight, wins. At 279 the distances are 19 to 260 and 21 to 300.
    const double w = 400; // levels 0.25 and 0.75 with blends of 0.1: flags at 60, 100, 140, 260, 300, 340
    const struct {
        double plotX;
        GradeHandle expected;
    } cases[] = {
        {100, GradeHandle::shadowCenter},     {62, GradeHandle::shadowBlendLeft},
        {-30, GradeHandle::shadowBlendLeft},  {138, GradeHandle::shadowBlendRight},
        {200, GradeHandle::shadowBlendRight}, {301, GradeHandle::midCenter},
        {279, GradeHandle::midBlendLeft},     {520, GradeHandle::midBlendRight},
    };
    GradeBoundaries grade;
    for (const auto &c : cases)
        EXPECT_EQ(grade.pick(c.plotX, w), c.expected) << "at " << c.plotX;

    // With no blend the three shadow flags coincide: the centre, first in order, wins.
    grade.drag(GradeHandle::shadowBlendRight, grade.shadowLevel());
    EXPECT_EQ(grade.pick(100, w), GradeHandle::shadowCenter);
}

TEST(GradeBoundaries, DragsKeepTheShadowLevelBelowTheMidtonesLevel)
{
    GradeBoundaries grade;
    // A centre drag reports both the level and the blend leaf. The level stops at 0.74, the
    // midtones level 0.75 less the minimum gap.
    EXPECT_EQ(grade.drag(GradeHandle::shadowCenter, 0.9), (std::vector{GradeLeaf::shadowLevel, GradeLeaf::shadowBlend}));
    EXPECT_DOUBLE_EQ(grade.shadowLevel(), 0.74);

    EXPECT_EQ(grade.drag(GradeHandle::midCenter, 0.2), (std::vector{GradeLeaf::midLevel, GradeLeaf::midBlend}));
    EXPECT_DOUBLE_EQ(grade.midLevel(), 0.75) << "no lower than the shadow level plus the gap";
    grade.drag(GradeHandle::midCenter, 1.7);
    EXPECT_EQ(grade.midLevel(), 1.0);

    // The blend is the distance from the level: |0.5 − 0.74| = 0.24. With the midtones level at 1,
    // a drag to 0 gives a blend of 1.
    EXPECT_EQ(grade.drag(GradeHandle::shadowBlendLeft, 0.5), std::vector{GradeLeaf::shadowBlend});
    EXPECT_DOUBLE_EQ(grade.shadowBlend(), 0.24) << "the distance from the level, whichever side";
    EXPECT_EQ(grade.drag(GradeHandle::midBlendRight, 0.0), std::vector{GradeLeaf::midBlend});
    EXPECT_EQ(grade.midBlend(), 1.0);
}

TEST(GradeBoundaries, ReceivedValuesAreClampedAndKeptApart)
{
    const struct {
        const char *what;
        GradeLeaf leaf;
        OscArgs args;
        bool taken;
        double expected;
    } cases[] = {
        {"shadow level past the midtones", GradeLeaf::shadowLevel, {0.9}, true, 0.74},
        {"midtones level under the shadows", GradeLeaf::midLevel, {0.1}, true, 0.26},
        {"an integer", GradeLeaf::midLevel, {1}, true, 1.0},
        {"blend above 1", GradeLeaf::shadowBlend, {3.5}, true, 1.0},
        {"blend below 0", GradeLeaf::midBlend, {-0.2}, true, 0.0},
        {"text", GradeLeaf::shadowBlend, {"0.3"}, false, 0.1},
        {"nothing", GradeLeaf::shadowLevel, {}, false, 0.25},
    };
    for (const auto &c : cases) {
        GradeBoundaries grade;
        // An accepted value is clamped: a level stays at least the gap away from the other level,
        // and a blend stays in 0 to 1. A refused value leaves the default, 0.25 for a level and
        // 0.1 for a blend.
        EXPECT_EQ(grade.receive(c.leaf, c.args), c.taken) << c.what;
        EXPECT_DOUBLE_EQ(grade.value(c.leaf), c.expected) << c.what;
        EXPECT_LE(grade.shadowLevel(), grade.midLevel() - GradeBoundaries::kMinGap + 1e-12) << c.what;
    }
}

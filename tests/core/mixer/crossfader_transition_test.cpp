// The AUTO crossfade on an injected clock: the eased path, the frames it skips to keep within the
// link's pacing, and an end on the exact target whatever frame gets there.

#include "mixer/ab_groups.h"
#include "mixer/crossfader_transition.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using namespace std::chrono_literals;

TEST(CrossfaderTransitionTest, AutoUnderBFromTheMiddleReachesExactlyOneAfterASecond)
{
    CrossfaderTransition auto_(0.5, 1.0);
    EXPECT_DOUBLE_EQ(auto_.valueAt(500ms), 0.75) << "half way in time is half way in value";
    EXPECT_DOUBLE_EQ(auto_.valueAt(250ms), 0.5 + 0.5 * 0.125);
    EXPECT_DOUBLE_EQ(auto_.valueAt(0ms), 0.5);
    EXPECT_EQ(auto_.frame(999ms), auto_.valueAt(999ms));
    EXPECT_FALSE(auto_.isFinished());
    // A frame past the end reports the target itself, however soon after the last one it comes.
    ASSERT_EQ(auto_.frame(1003ms), 1.0);
    EXPECT_TRUE(auto_.isFinished());
    EXPECT_EQ(auto_.frame(1040ms), std::nullopt);
}

TEST(CrossfaderTransitionTest, FramesCloserThanTheTickIntervalAreSkipped)
{
    CrossfaderTransition auto_(0.3, 0.0);
    struct Frame {
        milliseconds at;
        bool used;
    };
    const Frame frames[] = {
        {16ms, false}, {32ms, false}, {33ms, true}, {50ms, false}, {66ms, true}, {98ms, false}, {100ms, true},
    };
    for (const Frame &f : frames)
        EXPECT_EQ(auto_.frame(f.at).has_value(), f.used) << f.at.count() << " ms";
}

TEST(CrossfaderTransitionTest, ValuesStayWithinRangeAndRunTowardsTheTarget)
{
    CrossfaderTransition auto_(0.8, 0.0, {.autoDuration = 200ms});
    double last = 0.8;
    for (int ms = 0; ms <= 200; ms += 10) {
        const double v = auto_.valueAt(milliseconds(ms));
        EXPECT_LE(v, last);
        EXPECT_GE(v, 0.0);
        last = v;
    }
    EXPECT_EQ(last, 0.0);
    EXPECT_EQ(CrossfaderTransition::ease(-1), 0.0);
    EXPECT_EQ(CrossfaderTransition::ease(2), 1.0);
}

TEST(CrossfaderTransitionTest, TheGuardWantsBothGroups)
{
    ABGroups groups;
    groups.tap(2, 1, ABGroup::a);
    EXPECT_FALSE(crossfadeAllowed(groups, 2));
    groups.tap(2, 4, ABGroup::b);
    EXPECT_TRUE(crossfadeAllowed(groups, 2));
}

// Value <-> track position, quantisation and snapping of the knob.

#include "controls/knob/knob_mapping.h"
#include "controls/knob/knob_snapper.h"
#include "knob_props.h"

#include <gtest/gtest.h>

using namespace knob_mapping;

namespace {

// The cutoff knob's 16 frequencies spread evenly over the track by 15 linear pieces.
const QList<double> kCutoffs = {10, 12, 14, 16, 27, 32, 36, 41, 59, 69, 80, 91, 95, 109, 126, 145};

// Builds 15 linear pieces. Piece i covers positions i/15..(i+1)/15 and maps them onto
// kCutoffs[i]..kCutoffs[i+1], so each of the 16 listed values lands on a multiple of 1/15.
QList<MappingSegment> cutoffSegments()
{
    QList<MappingSegment> segments;
    // 15 is one less than the number of cutoffs, so `kCutoffs[i + 1]` stays in range.
    for (int i = 0; i < 15; ++i)
        segments.append({i / 15.0, (i + 1) / 15.0, kCutoffs[i], kCutoffs[i + 1]});
    return segments;
}

} // namespace

TEST(KnobMapping, LinearTrackClampsBothWays)
{
    EXPECT_DOUBLE_EQ(valueToPosition(180, 0, 360, {}), 0.5);
    EXPECT_DOUBLE_EQ(valueToPosition(-10, 0, 360, {}), 0);
    EXPECT_DOUBLE_EQ(valueToPosition(400, 0, 360, {}), 1);
    EXPECT_DOUBLE_EQ(valueToPosition(0, -100, 100, {}), 0.5);
    EXPECT_DOUBLE_EQ(positionToValue(0.25, -100, 100, {}), -50);
    EXPECT_DOUBLE_EQ(positionToValue(1.5, 0, 360, {}), 360);
    EXPECT_DOUBLE_EQ(positionToValue(-0.5, 0, 360, {}), 0);
    EXPECT_DOUBLE_EQ(valueToPosition(3, 3, 3, {}), 0) << "an empty range does not divide by zero";
}

TEST(KnobMapping, SegmentsSpreadListedValuesEvenly)
{
    const auto segments = cutoffSegments();
    for (int i = 0; i < kCutoffs.size(); ++i) {
        EXPECT_NEAR(valueToPosition(kCutoffs[i], 10, 145, segments), i / 15.0, 1e-12) << kCutoffs[i];
        EXPECT_NEAR(positionToValue(i / 15.0, 10, 145, segments), kCutoffs[i], 1e-9) << i;
    }
    // Position 0.5/15 is halfway through the first piece (10..12), so it maps to 11.
    EXPECT_NEAR(positionToValue(0.5 / 15, 10, 145, segments), 11, 1e-9);
    // 100 lies in piece 12 (95..109). That puts it 5/14 of the way along, so its position is (12 +
    // 5/14)/15.
    EXPECT_NEAR(valueToPosition(100, 10, 145, segments), (12 + 5.0 / 14) / 15, 1e-12);
    // The first matching piece wins at a shared end.
    EXPECT_NEAR(valueToPosition(12, 10, 145, segments), 1 / 15.0, 1e-12);
}

TEST(KnobMapping, QuantiseTakesAllowedValuesThenWholeNumbers)
{
    struct Case {
        double value;
        QList<double> allowed;
        bool integer;
        double expected;
    };
    // With a list, the nearest allowed value wins even for integer knobs. 11 is equally near 10
    // and 12, so it takes the earlier 10, and 100 takes the last entry. Without a list, integer
    // knobs round half away from zero (2.5 gives 3, -2.5 gives -3), and other knobs keep the
    // value.
    const Case cases[] = {
        {13, {10, 12, 14}, false, 12}, // equally near: the earlier one
        {11, {10, 12, 14}, true, 10},  {13.1, {10, 12, 14}, false, 14}, {100, {10, 12, 14}, false, 14},
        {2.5, {}, true, 3},            {-2.5, {}, true, -3},            {2.4999, {}, true, 2},
        {2.5, {}, false, 2.5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(quantise(c.value, c.allowed, c.integer), c.expected) << c.value;
}

// Threshold 7.2. At 80 the knob is 10 from 90, so it stays free. At 95 it is within 7.2 and is
// captured at 90. At 100 it is 10 away but still held, since release needs more than 1.5 × 7.2 =
// 10.8. At 101 it is 11 away and lets go. At 175 it is captured at 180.
TEST(KnobSnapper, CapturesHoldsAndReleasesAtOneAndAHalfThresholds)
{
    KnobSnapper snapper(snapAt({0, 90, 180, 270, 360}, 7.2));
    struct Step {
        double candidate;
        double expected;
        bool captured;
    };
    // Each step's reference is the previous value, as during a drag.
    const Step steps[] = {{80, 80, false}, {95, 90, true}, {100, 90, true}, {101, 101, false}, {175, 180, true}};
    double reference = 0;
    for (const Step &s : steps) {
        EXPECT_EQ(snapper.snap(s.candidate, reference, false), s.expected) << s.candidate;
        EXPECT_EQ(snapper.captured().has_value(), s.captured) << s.candidate;
        // The returned value, not the candidate, becomes the next reference, just as a drag feeds
        // back what it showed.
        reference = s.expected;
    }
}

// Passing true returns the candidate untouched and drops any capture. So 89, though within 7.2 of
// 90, is not pulled back.
TEST(KnobSnapper, ControlKeySuspendsSnappingAndLetsGo)
{
    KnobSnapper snapper(snapAt({0, 90}, 7.2));
    EXPECT_EQ(snapper.snap(92, 80, false), 90);
    EXPECT_EQ(snapper.snap(91, 90, true), 91);
    EXPECT_FALSE(snapper.captured());
    EXPECT_EQ(snapper.snap(89, 91, true), 89);
}

// 5 is exactly midway between 0 and 10. A reference below it (moving up) picks 10, and one above
// it (moving down) picks 0. A snapper built with no config has no points and returns the
// candidate.
TEST(KnobSnapper, EquidistantPointsFavourTheDirectionOfMotion)
{
    const SnapConfig config = snapAt({0, 10}, 6);
    KnobSnapper up(config);
    EXPECT_EQ(up.snap(5, 4, false), 10);
    KnobSnapper down(config);
    EXPECT_EQ(down.snap(5, 6, false), 0);
    KnobSnapper still(config);
    EXPECT_EQ(still.snap(5, 5, false), 0) << "no motion: the earlier point stays";
    KnobSnapper none;
    EXPECT_EQ(none.snap(5, 0, false), 5);
}

// The posterize settings: thresholds read off the master curve, the full update the device is sent
// (every index, unused ones filled), the default grey ramp, and what is taken from the device.

#include "sends/poster_state.h"

#include "sends/poster_pattern.h"

#include <gtest/gtest.h>

using namespace poster_protocol;

namespace {

// Builds a curve of count slots and writes the extra points from slot 2 on, leaving slots 0 and 1
// as the constructor made them.
CurveSlots master(std::initializer_list<QPointF> extra, int count = 16)
{
    CurveSlots curve(count);
    int i = 2;
    for (const QPointF &p : extra)
        curve.set(i++, p);
    return curve;
}

} // namespace

TEST(PosterState, ThresholdsAreTheMasterCurvesInteriorLevelsInOrder)
{
    // Ends, flat levels at 0 and 1, and points in a margin (negative) are no thresholds.
    const CurveSlots curve = master({{0.7, 0.8}, {0.2, 0.5}, {0.4, 0}, {0.6, 1}, {-0.02, 0.3}, {0.1, 0.25}});
    // Sorted by x, the candidates are 0.1→0.25, 0.2→0.5, 0.4→0 (flat at 0, dropped), 0.6→1
    // (dropped) and 0.7→0.8; the point at x −0.02 is dropped too.
    EXPECT_EQ(PosterState::thresholds(curve), (std::vector{0.25, 0.5, 0.8}));

    CurveSlots crowded(18); // more interior points than the device has thresholds
    // Point i sits at level (i + 1) / 20, so the levels run 0.05, 0.10 and on; the lowest fifteen
    // end at the point i = 14, level 0.75.
    for (int i = 0; i < crowded.size(); ++i)
        crowded.set(i, {i / 20.0, (i + 1) / 20.0});
    const std::vector<double> kept = PosterState::thresholds(crowded);
    ASSERT_EQ(kept.size(), size_t(kThresholdCount));
    EXPECT_EQ(kept.back(), 15 / 20.0) << "the lowest fifteen";
}

TEST(PosterState, RegionUnderALevelIsTheFirstWhoseUpperBoundHoldsIt)
{
    const std::vector<double> thresholds{0.25, 0.5, 0.8};
    // A level exactly on a threshold belongs to the region below it: 0.25 is region 0 and 0.26 is
    // region 1. With no thresholds, every level is region 0.
    const struct {
        double level;
        int region;
    } cases[] = {{0, 0}, {0.25, 0}, {0.26, 1}, {0.5, 1}, {0.79, 2}, {0.81, 3}, {1, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(PosterState::regionAt(c.level, thresholds), c.region) << c.level;
    EXPECT_EQ(PosterState::regionAt(0.7, {}), 0);
}

TEST(PosterState, PushCarriesEveryIndexAndUnusedOnesRepeatTheLastRegion)
{
    PosterState poster;
    poster.setEnabled(true);
    poster.setRegionType(3, poster_pattern::kZebraVertical);
    poster.setRegionColour(3, 0x12345678); // only 24 bits are a colour
    poster.setRegionType(9, poster_pattern::kOriginal); // beyond the regions there are: not sent
    poster.setZebra(4, 20);
    // Three thresholds give four regions, so bands 0 to 2 keep the default grey ramp and band 3
    // carries the type and colour set above.
    const QList<OscMessage> push = poster.pushMessages({0.25, 0.5, 0.999});

    ASSERT_EQ(push.size(), 2 + kThresholdCount + kRegionCount + 2);
    EXPECT_EQ(push[0].address, kDomain);
    EXPECT_EQ(push[0].args, OscArgs{1});
    EXPECT_EQ(push[1].address, kComp);
    EXPECT_EQ(push[1].args, OscArgs{1});
    // Thresholds go out as 0 to 255: 0.25 × 255 = 63.75 → 64, 0.5 × 255 = 127.5 → 128, 0.999 × 255
    // = 254.7 → 255. Unused indices 3 to 14 repeat 255.
    const OscArgs expectedThresholds[] = {{0, 64}, {1, 128}, {2, 255}, {3, 255}, {14, 255}};
    for (const OscArgs &expected : expectedThresholds) {
        const OscMessage &m = push[2 + int(expected[0].toInt())];
        EXPECT_EQ(m.address, kThreshold);
        EXPECT_EQ(m.args, expected);
    }
    const int bands = 2 + kThresholdCount;
    // The grey ramp for four regions steps by 0x55 (255 / 3 = 85), and the default regions go out
    // with type 7.
    EXPECT_EQ(push[bands + 0].args, (OscArgs{0, 7, 0x000000}));
    EXPECT_EQ(push[bands + 1].args, (OscArgs{1, 7, 0x555555}));
    EXPECT_EQ(push[bands + 2].args, (OscArgs{2, 7, 0xAAAAAA}));
    // Every band past the last region copies band 3: kZebraVertical goes out as 4, and 0x12345678
    // is cut to 0x345678. Band 9's own type therefore never reaches the device.
    for (int i = 3; i < kRegionCount; ++i) {
        EXPECT_EQ(push[bands + i].address, kBand);
        EXPECT_EQ(push[bands + i].args, (OscArgs{i, 4, 0x345678})) << "band " << i;
    }
    EXPECT_EQ(push[bands + kRegionCount].address, kZebra);
    // setZebra asked for a repeat of 20, but the message carries 15.
    EXPECT_EQ(push[bands + kRegionCount].args, (OscArgs{4, 15})) << "the repeat is clamped";
    EXPECT_EQ(push.back().address, kEnable);
    EXPECT_EQ(push.back().args, OscArgs{1});

    const QList<OscMessage> bare = PosterState().pushMessages({});
    // With no thresholds there is one region, white, and a fresh state sends enable as 0.
    EXPECT_EQ(bare[2 + kThresholdCount].args, (OscArgs{0, 7, 0xFFFFFF})) << "one region, white";
    EXPECT_EQ(bare.back().args, OscArgs{0});
}

TEST(PosterState, TakesOnlyWellFormedMessagesFromTheDevice)
{
    PosterState poster;
    // Enable takes an integer, and any non-zero value counts as on; a real 0.0 or a missing
    // argument is refused and leaves it on.
    EXPECT_TRUE(poster.receiveEnable({5}));
    EXPECT_TRUE(poster.enabled()) << "non-zero is on";
    EXPECT_FALSE(poster.receiveEnable({0.0}));
    EXPECT_FALSE(poster.receiveEnable({}));
    EXPECT_TRUE(poster.enabled());

    // The stored colour is the low 24 bits of 0x7F00FF00, which is 0x00FF00. Index 15 is accepted
    // and 16 is refused, and so is a real in the index or type position, or a missing colour.
    EXPECT_TRUE(poster.receiveBand({15, 0, qint64(0x7F00FF00)}));
    EXPECT_EQ(poster.regionType(15), 0);
    EXPECT_EQ(poster.storedColour(15), 0x00FF00u);
    const OscArgs refused[] = {{16, 7, 0}, {-1, 7, 0}, {2, 7}, {2, 7.0, 0}, {2.0, 7, 0}};
    for (const OscArgs &args : refused)
        EXPECT_FALSE(poster.receiveBand(args)) << qPrintable(oscArgsListText(args));
    EXPECT_EQ(poster.regionType(2), poster_pattern::kSolid);
    EXPECT_FALSE(poster.storedColour(2));

    // A third argument is tolerated; a missing repeat or a real 9.5 is refused and leaves the
    // repeat at 9.
    EXPECT_TRUE(poster.receiveZebra({5, 9, 1}));
    EXPECT_EQ(poster.zebraWidth(), 5);
    EXPECT_EQ(poster.zebraRepeat(), 9);
    EXPECT_FALSE(poster.receiveZebra({5}));
    EXPECT_FALSE(poster.receiveZebra({5, 9.5}));
    EXPECT_EQ(poster.zebraRepeat(), 9);
}

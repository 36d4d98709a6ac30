// The analog input adjustments as rules: the cutoff knob sends only when the nearest table entry
// changes, reports are bounded into the controls' ranges, and short argument lists are ignored
// rather than read past their end.

#include "adc/adc_protocol.h"
#include "adc/adc_rules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace adc_rules;

TEST(AdcRules, CutoffSendsOnlyWhenTheNearestTableEntryChanges)
{
    const struct {
        double mhz;
        int current;
        std::optional<int> sent;
    } cases[] = {
        {10, 0, std::nullopt},  // where it is
        {10.9, 0, std::nullopt}, // between 10 and 12, still nearer 10
        {11, 0, std::nullopt},  // exactly between: the lower index stays
        {11.1, 0, 1},           // now 12 is nearer
        {21.5, 3, std::nullopt}, // halfway from 16 to 27 keeps 16
        {22, 3, 4},
        {145, 15, std::nullopt},
        {500, 0, 15},           // beyond the table: the last entry
        {-3, 15, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cutoffIndexToSend(c.mhz, c.current), c.sent) << c.mhz << " from " << c.current;
    EXPECT_EQ(nearestCutoffIndex(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(AdcRules, BandwidthReportsAreTruncatedAndClampedIntoTheTable)
{
    const struct {
        OscArgs args;
        std::optional<int> index;
    } cases[] = {
        {{20}, 15}, {{-4}, 0}, {{7.9}, 7}, {{"3"}, 3}, {{1e300}, 15},
        {{}, std::nullopt}, {{"wide"}, std::nullopt}, {{true}, std::nullopt},
        {{std::numeric_limits<double>::infinity()}, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto index = readInt(c.args, 0, adc_protocol::kCutoffIndexMax);
        EXPECT_EQ(index, c.index) << qPrintable(oscArgsJoinedText(c.args));
    }
    EXPECT_EQ(cutoffMhz(*readInt({20}, 0, adc_protocol::kCutoffIndexMax)), 145);
    EXPECT_EQ(cutoffMhz(99), 145);
    EXPECT_EQ(cutoffMhz(-1), 10);
}

TEST(AdcRules, GainsTravelDoubledAndNeedAllThreeChannels)
{
    EXPECT_EQ(gainArgs({1.0, 0.5, 2.0}), (OscArgs{2.0f, 1.0f, 4.0f})) << "floats, doubled";

    const struct {
        OscArgs args;
        std::optional<Gains> shown;
    } cases[] = {
        {{3.0, 2, 0.5}, Gains{1.5, 1.0, 0.25}},
        {{9.0, -1.0, 4.0, 7}, Gains{2.0, 0.0, 2.0}}, // clamped; a fourth argument is ignored
        {{3.0, 2.0}, std::nullopt},                   // two channels: ignored
        {{3.0, "x", 1.0}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readGains(c.args), c.shown) << qPrintable(oscArgsJoinedText(c.args));
}

TEST(AdcRules, WindowsNeedFourNumbersTruncatedIntoTheirRanges)
{
    EXPECT_EQ(windowArgs({-3, 4, -1, 2}), (OscArgs{-3, 4, -1, 2}));
    const struct {
        OscArgs args;
        std::optional<Window> window;
    } cases[] = {
        {{1, 2, 3, 4}, Window{1, 2, 3, 4}},
        {{-7.9, 600, -20, 3.99, 99}, Window{-7, 511, -8, 3}}, // truncated, each into H or V range
        {{1e12, -1e12, 1e12, -1e12}, Window{511, -512, 7, -8}},
        {{1, 2, 3}, std::nullopt},                             // three arguments: ignored
        {{1, 2, false, 4}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readWindow(c.args), c.window) << qPrintable(oscArgsJoinedText(c.args));
}

TEST(AdcRules, SingleValuesAndSwitchesReadLeniently)
{
    using namespace adc_protocol;
    EXPECT_EQ(readInt({-50.7}, kOffsetMin, kOffsetMax), -50);
    EXPECT_EQ(readInt({-70}, kOffsetMin, kOffsetMax), -50);
    EXPECT_EQ(readInt({63.9}, kPhaseMin, kPhaseMax), 63);
    EXPECT_EQ(roundedInto(2.5, kOffsetMin, kOffsetMax), 3);
    EXPECT_EQ(roundedInto(-2.5, kOffsetMin, kOffsetMax), -3);
    EXPECT_EQ(roundedInto(80, kPhaseMin, kPhaseMax), 63);

    EXPECT_EQ(readSwitch({15}), true);
    EXPECT_EQ(readSwitch({0.0}), false);
    EXPECT_EQ(readSwitch({0.5}), true);
    EXPECT_EQ(readSwitch({"on"}), std::nullopt);
    EXPECT_EQ(readSwitch({}), std::nullopt);
}

TEST(AdcRules, SyncModeIsLowerCasedAndGenlockWantsAModeOtherThanLocked)
{
    EXPECT_EQ(readSyncMode({"External"}), "external");
    EXPECT_EQ(readSyncMode({" Component "}), "component") << "as the timebase corrector reads it";
    EXPECT_EQ(readSyncMode({3}), std::nullopt);
    EXPECT_FALSE(genlockEnabled("locked"));
    EXPECT_FALSE(genlockEnabled("LOCKED"));
    EXPECT_TRUE(genlockEnabled("component"));
    EXPECT_TRUE(genlockEnabled("external"));

    EXPECT_EQ(readGenlock({true}), true);
    EXPECT_EQ(readGenlock({1}), std::nullopt) << "booleans only";
    EXPECT_EQ(readGenlock({"T"}), std::nullopt);
}

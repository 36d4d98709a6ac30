// Each send's sprite regions are remembered apart, survive for the process, and a configuration
// reset clears only what the device clears (shown, scale, copper).

#include "sends/send_path.h"
#include "sends/sprite_region_table.h"

#include <gtest/gtest.h>

// An unset placement is the default (x 200, scale 1), and an unused send's last region is 2.
// clearLiveState resets the fourth to sixth fields to 1, false and no value, and keeps the first
// three fields and the last region.
TEST(SpriteRegionTable, KeepsEachSendAndRegionApartAndResetClearsOnlyLiveState)
{
    SpriteRegionTable table;
    EXPECT_EQ(table.placement(1, 3), SpritePlacement{});
    EXPECT_EQ(SpritePlacement{}.x, 200);
    EXPECT_EQ(SpritePlacement{}.scale, 1);
    EXPECT_EQ(table.lastRegion(2), 2);

    const SpritePlacement placed{1, 640, 360, 4, true, 7};
    table.setPlacement(1, 3, placed);
    table.setLastRegion(1, 3);
    EXPECT_EQ(table.placement(1, 3), placed);
    EXPECT_EQ(table.placement(1, 4), SpritePlacement{});
    EXPECT_EQ(table.placement(2, 3), SpritePlacement{});
    EXPECT_EQ(table.lastRegion(1), 3);
    EXPECT_EQ(table.lastRegion(2), 2);

    table.clearLiveState();
    EXPECT_EQ(table.placement(1, 3), (SpritePlacement{1, 640, 360, 1, false, std::nullopt}));
    EXPECT_EQ(table.lastRegion(1), 3);
}

TEST(SendPath, TakesTheDigitAfterTheFirstSend)
{
    // One digit after "send/" is read, so "34" gives 3. A "send/" without a digit is skipped for a
    // later one, and no digit at all gives 1.
    const std::pair<const char *, int> cases[] = {
        {"/send/2/shape", 2}, {"send/3", 3},   {"", 1},           {"/mixer/gain", 1},
        {"/send/34/x", 3},    {"/send/x/send/4", 4}, {"/return/send/3", 3}, {"/send/", 1},
    };
    for (const auto &[path, send] : cases)
        EXPECT_EQ(sendNumberOf(QString::fromLatin1(path)), send) << path;
}

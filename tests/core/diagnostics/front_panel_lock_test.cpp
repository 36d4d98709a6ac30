/*
 * Checks how buttonsLockedFrom reads the lock argument. A boolean or integer counts by truth, so
 * any nonzero value means locked. Only the strings "true", "T" and "1" mean locked, and any other
 * string means unlocked. A float, a blob or no argument give no reading.
 */
#include "diagnostics/front_panel_lock.h"

#include <gtest/gtest.h>

TEST(FrontPanelLock, ReadsEveryTypeTheFirmwaresSend)
{
    const struct {
        OscArgs args;
        std::optional<bool> locked;
    } cases[] = {
        {{true}, true},
        {{false}, false},
        {{0}, false},
        {{2}, true},
        {{"true"}, true},
        {{"T"}, true},
        {{"1"}, true},
        {{"TRUE"}, false},
        {{"locked"}, false},
        {{1.0}, std::nullopt},
        {{QByteArray("\x01")}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(buttonsLockedFrom(c.args), c.locked) << oscArgsListText(c.args).toStdString();
}

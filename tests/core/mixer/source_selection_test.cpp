// A send's source as the selectors read it from the device: only an integer picks a tile.

#include "mixer/source_selection.h"

#include <gtest/gtest.h>

TEST(SourceSelectionTest, OnlyAnIntegerIsASelection)
{
    struct Case {
        OscArgs args;
        std::optional<int> selection;
    };
    const Case cases[] = {
        {{3}, 3}, {{5}, 5}, {{9}, 9}, {{qint64(1) << 40}, 0}, {{2.0}, std::nullopt},
        {{"2"}, std::nullopt}, {{true}, std::nullopt}, {{}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(source_selection::reportedSelection(c.args), c.selection) << oscArgsListText(c.args).toStdString();
    EXPECT_TRUE(source_selection::isChoice(5, 5));
    EXPECT_FALSE(source_selection::isChoice(5, 4));
    EXPECT_FALSE(source_selection::isChoice(0, 4));
}

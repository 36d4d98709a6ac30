// The simulator's --param values: typed from their text, refused when they are not ADDRESS=VALUES.

#include "param_option.h"

#include <gtest/gtest.h>

TEST(ParamOption, ValuesAreTypedFromTheirText)
{
    const auto param = parseParamOption("/input/1/label=s:10,true,5,59.94,Stage left");
    ASSERT_TRUE(param);
    EXPECT_EQ(param->address, "/input/1/label");
    EXPECT_EQ(param->args, (OscArgs{"10", true, 5, 59.94, "Stage left"}));
    EXPECT_EQ(parseParamOption("/device/shell_info=")->args, OscArgs{});
    for (const char *bad : {"", "=5", "input/1/label=x", "/=5", "/send/2/input"})
        EXPECT_FALSE(parseParamOption(bad)) << bad;
}

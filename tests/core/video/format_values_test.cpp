// How format reports read: flags that arrive as text, frame rates and bit depths that may not
// parse, input labels, and the source of a send.

#include "video/format_values.h"

#include <gtest/gtest.h>

#include <limits>

using namespace format_values;

TEST(FormatValues, FlagsTakeTextOnFormatTilesButOnlyBooleansOnInputTiles)
{
    // Each row gives a value, then what the loose check (isTrue) and the strict check
    // (isStrictlyTrue) should return for it. Text such as "1", "TRUE" and "t" and the integer 1
    // pass only the loose check. "yes", 0 and an empty OscValue fail both.
    const struct {
        OscValue value;
        bool loose;
        bool strict;
    } cases[] = {
        {true, true, true},           {false, false, false},     {"1", true, false},
        {"TRUE", true, false},        {"t", true, false},        {"yes", false, false},
        {1, true, false},             {0, false, false},         {OscValue(), false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isTrue(c.value), c.loose) << c.value.text().toStdString();
        EXPECT_EQ(isStrictlyTrue(c.value), c.strict) << c.value.text().toStdString();
    }
}

TEST(FormatValues, FrameRatesAndBitDepthsThatDoNotParseAreZero)
{
    // frameRateText prints two decimals and adds "i" for interlaced or "p" for progressive. With
    // std::nullopt it adds no suffix.
    EXPECT_EQ(frameRateText(frameRate(59.94), false), "59.94p");
    EXPECT_EQ(frameRateText(frameRate("59.94"), true), "59.94i");
    EXPECT_EQ(frameRateText(frameRate(59.94), std::nullopt), "59.94");
    // Text that does not parse becomes 0, so the result is "0.00p".
    EXPECT_EQ(frameRateText(frameRate("fast"), false), "0.00p");
    EXPECT_EQ(frameRate(std::numeric_limits<double>::quiet_NaN()), 0.0);
    // A boolean is not read as a number here: true gives 0, not 1.
    EXPECT_EQ(frameRate(true), 0.0);

    EXPECT_EQ(bitDepth(10), 10);
    EXPECT_EQ(bitDepth("12"), 12);
    EXPECT_EQ(bitDepth(8.0), 8);
    EXPECT_EQ(bitDepth("deep"), 0);
    // 1e300 does not fit an int, so bitDepth returns 0.
    EXPECT_EQ(bitDepth(1e300), 0) << "out of range converts to nothing, not to garbage";
}

TEST(FormatValues, InputLabelsAreCleanedTrimmedAndCut)
{
    EXPECT_EQ(inputLabel("  Camera A  "), "Camera A");
    // Labels are cut to 16 characters after trimming: "A very long labe" is exactly 16.
    EXPECT_EQ(inputLabel("A very long label of twenty"), "A very long labe");
    EXPECT_EQ(inputLabel("    "), "");
    // The ESC character, the newline and the tab are dropped, and the printable characters between
    // them stay.
    EXPECT_EQ(inputLabel(QStringLiteral("Cam\x1B[2J\nB\t")), "Cam[2JB");
}

TEST(FormatValues, ASendsSourceIsItsIntegerOrTextOrItsOwnInput)
{
    // The first argument is the send's own input number, used when no source is known.
    EXPECT_EQ(sendSource(2, std::nullopt), 2) << "nothing known: input n feeds send n";
    EXPECT_EQ(sendSource(2, OscValue(5)), 5);
    EXPECT_EQ(sendSource(2, OscValue("5")), 5);
    EXPECT_EQ(sendSource(2, OscValue(" 3 ")), 3);
    EXPECT_EQ(sendSource(2, OscValue("return")), -1);
    EXPECT_EQ(sendSource(2, OscValue(4.0)), 4) << "a whole float reads as its text";
    // A float with a fraction is no valid source and gives -1, the same as non-numeric text such
    // as "return".
    EXPECT_EQ(sendSource(2, OscValue(4.5)), -1);
}

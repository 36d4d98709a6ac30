// The knob's text rules: read-out padding and dimming, integer formats, typed-entry length and
// parsing, drag bar labels.

#include "controls/knob/knob_format.h"

#include <gtest/gtest.h>

using namespace knob_format;

// The cases expect integer knobs to show no decimals. Every `%d` and every float conversion
// becomes `%.0f`, while the sign flag and width are kept (`%+.0f`, `%3.0f`). Text between
// conversions survives (`"%d of %d"`), but the trailing `" Hz"` after `%.1f` is gone. Non-integer
// knobs keep their format unchanged, even `%d`.
TEST(KnobFormat, EffectiveFormatOfIntegerKnobsHasNoDecimals)
{
    struct Case {
        const char *format;
        bool integer;
        const char *expected;
    };
    const Case cases[] = {
        {"%.2f", true, "%.0f"},     {"%.0f", true, "%.0f"},         {"%+.0f", true, "%+.0f"},
        {"%3.0f", true, "%3.0f"},   {"%d", true, "%.0f"},           {"%d of %d", true, "%.0f of %.0f"},
        {"%.1f Hz", true, "%.0f"},  {"%.1f", false, "%.1f"},        {"%d", false, "%d"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(effectiveFormat(c.format, c.integer), c.expected) << c.format;
}

// `parseFormat` takes a sign flag from `+` and the decimals from the digits after the point. Width
// digits are ignored (`%10.3f` gives 3). `%d` gives 0, and a format naming no precision (`%f`,
// `%.f`, `gain`) falls back to 2 decimals.
TEST(KnobFormat, ParsesSignFlagAndDecimals)
{
    struct Case {
        const char *format;
        ReadOutFormat expected;
    };
    const Case cases[] = {
        {"%.0f", {false, 0}}, {"%.3f", {false, 3}},   {"%d", {false, 0}},     {"%+.1f", {true, 1}},
        {"%f", {false, 2}},   {"gain", {false, 2}},   {"%5d", {false, 0}},    {"%10.3f Hz", {false, 3}},
        {"%.f", {false, 2}},  {"%+d", {true, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseFormat(c.format), c.expected) << c.format;
}

TEST(KnobFormat, ReadOutIsZeroPaddedToTheWidthOfTheRange)
{
    struct Case {
        double value, min, max;
        const char *format;
        bool integer;
        const char *expected;
        // Given as start and length in characters: `{1, 2}` on `"-005"` covers the two zeros after
        // the minus sign.
        DimmedSpan dimmed;
    };
    // Worked example: 5 in 0..360 has an integer width of 3, so `%.1f` gives `"005.0"` and the two
    // padding zeros are dimmed. The last integer digit is never dimmed, so `"000"` dims `{0, 2}`
    // and `"0.50"` dims nothing.
    const Case cases[] = {
        {5, 0, 360, "%.1f", false, "005.0", {0, 2}},
        {-5, -100, 100, "%.0f", false, "-005", {1, 2}},
        {0, -100, 100, "%.0f", false, "000", {0, 2}},
        {5, 0, 10, "%+.1f", false, "+05.0", {1, 1}},
        {42, 0, 100, "%.2f", true, "042", {0, 1}},
        {7, 0, 100, "%d", true, "007", {0, 2}},
        {0.5, 0, 1, "%.2f", false, "0.50", {0, 0}},
        {0.5, 0, 360, "%.1f", false, "000.5", {0, 2}},
        {100, -100, 100, "%.0f", false, "100", {0, 0}},
        {-0.001, -10, 10, "%.0f", false, "00", {0, 1}}, // rounds to zero: no minus sign
        {2.345, 0, 5, "%.3f", false, "2.345", {0, 0}},
        {1234.5, 0, 0.5, "%.1f", false, "1234.5", {0, 0}}, // wider than the range: no cut
    };
    for (const Case &c : cases) {
        // Same chain for every case: the integer flag rewrites the format, the rewritten format is
        // parsed, and the range fixes how many integer digits to pad to.
        const QString text = readOut(c.value, parseFormat(effectiveFormat(c.format, c.integer)), integerWidth(c.min, c.max));
        EXPECT_EQ(text, c.expected) << c.value << " " << c.format;
        // `dimmedSpan` sees only the finished text, so the span has to be recoverable from the
        // padded string alone.
        EXPECT_EQ(dimmedSpan(text), c.dimmed) << c.expected;
    }
}

// `editorText` drops padding zeros but keeps the sign and one zero before the point, so `"000"`
// becomes `"0"` and `"0.50"` stays as it is.
TEST(KnobFormat, EditorStartsFromTheReadOutWithoutPadding)
{
    const std::pair<const char *, const char *> cases[] = {
        {"005.0", "5.0"}, {"-005", "-5"}, {"000", "0"}, {"+05.0", "+5.0"}, {"0.50", "0.50"}, {"360.0", "360.0"},
    };
    for (const auto &[shown, edited] : cases)
        EXPECT_EQ(editorText(shown), edited) << shown;
}

TEST(KnobFormat, EditorMaxLengthCountsDigitsSignPointAndDecimals)
{
    struct Case {
        double min, max;
        const char *format;
        int expected;
    };
    // Traced: 0..360 with `%.1f` is 3 digits, a point and 1 decimal, giving 5. -100..100 adds a
    // minus to 3 digits, giving 4. With `+` on 0..10 the total is still 4 (2+1+1), so no sign is
    // counted for a range with no negatives. -1..1 with `%.3f` is a sign, 1 digit, a point and 3
    // decimals, giving 6.
    const Case cases[] = {
        {0, 360, "%.1f", 5}, {-100, 100, "%.0f", 4}, {0, 1, "%d", 4}, // "%d" names no decimals: 2
        {0, 10, "%+.1f", 4}, {0, 360, "%.f", 6},     {-1, 1, "%.3f", 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(editorMaxLength(c.min, c.max, c.format), c.expected) << c.format;
}

// Spaces are dropped before parsing (`"1 2"` gives 12). A lone sign, a second point, a trailing
// minus, letters or empty text give no value.
TEST(KnobFormat, TypedTextParsesOnlyAsOneNumber)
{
    const std::pair<const char *, std::optional<double>> cases[] = {
        {"999", 999},   {"-12.5", -12.5}, {"+5", 5},     {".5", 0.5},          {"1 2", 12},
        {"-", {}},      {"1.2.3", {}},    {"", {}},      {"5-", {}},           {"abc", {}},
    };
    for (const auto &[typed, expected] : cases)
        EXPECT_EQ(parseTyped(typed), expected) << typed;
}

TEST(KnobFormat, DragBarLabelsArePaddedWithSpaces)
{
    struct Case {
        double value, min, max;
        const char *format;
        const char *expected;
    };
    const Case cases[] = {
        {-100, -100, 100, "%.0f", "-100"}, {100, -100, 100, "%.0f", " 100"}, {0, 0, 360, "%.1f", "  0.0"},
        {360, 0, 360, "%.1f", "360.0"},    {0, 0, 10, "%+.1f", " +0.0"},     {10, 0, 10, "%+.1f", "+10.0"},
    };
    for (const Case &c : cases) {
        // The last argument reserves a sign column when the range goes below zero, so `"-100"` and
        // `" 100"` line up at 4 characters. On 0..10 the explicit `+` of `" +0.0"` takes its own
        // place in the width.
        EXPECT_EQ(dragBarLabel(c.value, parseFormat(c.format), integerWidth(c.min, c.max), c.min < 0), c.expected)
            << c.value;
    }
}

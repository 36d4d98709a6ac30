#include "registry/ordered_json.h"
#include "support/delvo_error.h"

#include <gtest/gtest.h>

#include <cmath>

// Numbers beyond a double's range: too large has no value and is refused rather than read as 0;
// too small is a zero of the same sign. Denormals and the extremes still read exactly.
TEST(OrderedJson, NumbersOutsideADoublesRange)
{
    for (const char *tooLarge : {"1e999", "-1e999", "9e0909", "1.8e308", "123456789012345678901234567890e300",
                                 "0.000001e400"}) {
        EXPECT_THROW(OrderedJson::parse(tooLarge), DelvoError) << tooLarge;
    }
    const struct {
        const char *text;
        double value;
    } readable[] = {
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"0.00000000000000000000000000000000000000001e-300", 0.0},
        {"100000e-330", 0.0},
        {"5e-324", 5e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"99999999999999999999", 1e20}, // beyond 64-bit integers: a double
    };
    for (const auto &c : readable) {
        const OrderedJson v = OrderedJson::parse(c.text);
        ASSERT_TRUE(v.isDouble()) << c.text;
        EXPECT_EQ(v.toDouble(), c.value) << c.text;
        EXPECT_EQ(std::signbit(v.toDouble()), std::signbit(c.value)) << c.text;
    }
}

// A string holding half a surrogate pair (from a "\ud800" escape) must come back from its own
// written form; as raw UTF-16 it would become '?' in the UTF-8 file.
TEST(OrderedJson, LoneSurrogatesSurviveWritingAndReading)
{
    for (const char *text : {R"("\ud800")", R"("a\udc00b")", R"("\ud83d\ude00\ud83d")"}) {
        const OrderedJson first = OrderedJson::parse(text);
        const QString written = first.serialize();
        const OrderedJson again = OrderedJson::parse(written.toUtf8());
        EXPECT_EQ(again.toString(), first.toString()) << text << " written as " << written.toStdString();
    }
    EXPECT_EQ(OrderedJson(QStringLiteral("\U0001F600")).serialize().toUtf8(), "\"\xF0\x9F\x98\x80\"")
        << "a whole pair is written as UTF-8, not escaped";
}

// How much room a grade zone panel gives its wheel: what the height leaves after the title row and
// the knob box, within 40 pixels and the panel's width.

#include "colour/grade_wheel_math.h"

#include <gtest/gtest.h>

#include <optional>

TEST(GradeWheelMath, WheelTakesWhatTheKnobBoxLeavesWithinItsBounds)
{
    struct Case {
        const char *name;
        double width;
        std::optional<double> height;
        double side;
    };
    // A 200-wide panel has a knob box of (16 + 100) x 1.5 = 174 and a title row of 28.
    const Case cases[] = {
        {"unbounded height", 200, std::nullopt, 200},
        {"tall: capped at the width", 200, 500, 200},
        {"what the height leaves", 200, 350, 148},
        {"exactly the least wheel", 200, 242, 40},
        {"short: never below 40", 200, 100, 40},
        {"narrower than the least wheel", 30, 400, 30},
        {"no width", 0, 300, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(grade_wheel::wheelSide(c.width, c.height), c.side) << c.name;
    EXPECT_DOUBLE_EQ(grade_wheel::knobBoxHeight(200), 174);
}

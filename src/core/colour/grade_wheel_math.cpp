#include "colour/grade_wheel_math.h"

#include <algorithm>

namespace grade_wheel {

double liftFromArc(double arcValue) { return std::clamp(2 * arcValue - 1, -1.0, 1.0); }

double arcFromLift(double lift) { return std::clamp((lift + 1) / 2, 0.0, 1.0); }

double discLightness(double lift) { return 0.5 + 0.4 * std::clamp(lift, -1.0, 1.0); }

double knobBoxHeight(double panelWidth) { return (kKnobCaptionPx + 0.5 * panelWidth) * 1.5; }

double wheelSide(double panelWidth, std::optional<double> panelHeight)
{
    const double width = std::max(0.0, panelWidth);
    if (!panelHeight)
        return width;
    const double room = *panelHeight - kTitleRowPx - knobBoxHeight(width);
    // A panel narrower than the least wheel gets a wheel as wide as itself, not wider.
    return std::min(std::max(room, kMinWheelPx), width);
}

} // namespace grade_wheel

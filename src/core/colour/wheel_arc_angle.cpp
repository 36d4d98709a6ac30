#include "colour/wheel_arc_angle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kArcStart = 3 * kPi / 4;
constexpr double kArcSweep = 3 * kPi / 2;
// Halfway across the bottom gap: pointers before it go to the arc's end, after it to its start.
constexpr double kGapMiddle = 7 * kPi / 4;

} // namespace

double wheelArcValueAt(QPointF fromCentre)
{
    double a = std::atan2(fromCentre.y(), fromCentre.x()) - kArcStart;
    a = std::fmod(a, 2 * kPi);
    if (a < 0)
        a += 2 * kPi;
    if (a > kArcSweep)
        a = a >= kGapMiddle ? 0 : kArcSweep;
    return std::clamp(a / kArcSweep, 0.0, 1.0);
}

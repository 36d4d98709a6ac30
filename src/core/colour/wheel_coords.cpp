/*
 * Rotates gain offsets from unity into an orthonormal opponent basis and back: x is red against
 * green, y red plus green against blue, z the grey axis, so the two conversions are exact
 * inverses.
 */
#include "colour/wheel_coords.h"

#include <cmath>

namespace {

constexpr double kInvSqrt2 = 0.7071067811865475;
constexpr double kInvSqrt6 = 0.4082482904638631;
constexpr double kTwoOverSqrt6 = 0.8164965809277261;
constexpr double kInvSqrt3 = 0.5773502691896258;
constexpr double kDiscRadius = 2.0; // wheel coordinates at the rim

} // namespace

WheelCoords rgbToWheelCoords(const Gains &gains)
{
    const double r = gains[0] - 1.0;
    const double g = gains[1] - 1.0;
    const double b = gains[2] - 1.0;
    // E.g. gains (2, 1, 1) give offsets (1, 0, 0) and coordinates (0.707, 0.408, 0.577).
    return {(r - g) * kInvSqrt2, (r + g - 2.0 * b) * kInvSqrt6, (r + g + b) * kInvSqrt3};
}

Gains wheelCoordsToRgb(double x, double y, double z)
{
    return {1.0 + x * kInvSqrt2 + y * kInvSqrt6 + z * kInvSqrt3,
            1.0 - x * kInvSqrt2 + y * kInvSqrt6 + z * kInvSqrt3,
            1.0 - y * kTwoOverSqrt6 + z * kInvSqrt3};
}

Gains wheelPositionToRgb(QPointF p, double wheelSize, double z)
{
    const double radius = wheelSize / 2.0;
    double dx = p.x() - radius;
    double dy = p.y() - radius;
    const double distance = std::hypot(dx, dy);
    // A pointer beyond the rim is scaled back along its direction, so it lands at wheel radius
    // exactly 2.
    if (distance > radius) {
        dx *= radius / distance;
        dy *= radius / distance;
    }
    // Screen y grows downwards; the wheel's y grows upwards.
    return wheelCoordsToRgb(dx / radius * kDiscRadius, -dy / radius * kDiscRadius, z);
}

/*
 * Maps pointer offsets from the wheel centre to matrix rows and back. Each edit converts the row
 * to wheel coordinates, replaces either z or the chroma, and converts back.
 */
#include "colour/csc_wheel_math.h"

#include "colour/wheel_arc_angle.h"

#include <algorithm>
#include <cmath>

namespace csc_wheel {

DragMode dragModeAt(QPointF fromCentre)
{
    // Exactly 40 pixels out still counts as the disc.
    return std::hypot(fromCentre.x(), fromCentre.y()) > kDiscRadiusPx ? DragMode::arc : DragMode::disc;
}

Gains rowForArc(const Gains &row, QPointF fromCentre)
{
    const WheelCoords c = rgbToWheelCoords(row);
    // An arc value of 0.75 gives 0.75 × 4 − 2 = 1.
    const double z = std::clamp(wheelArcValueAt(fromCentre) * 2 * kZRange - kZRange, -kZRange, kZRange);
    return wheelCoordsToRgb(c[0], c[1], z);
}

Gains rowForDisc(const Gains &row, QPointF fromCentre)
{
    const double z = rgbToWheelCoords(row)[2];
    // Shifted by the radius so the position is measured from the top-left of an 80-pixel square.
    return wheelPositionToRgb(fromCentre + QPointF(kDiscRadiusPx, kDiscRadiusPx), 2 * kDiscRadiusPx, z);
}

double arcValueOf(const Gains &row) { return (rgbToWheelCoords(row)[2] + kZRange) / (2 * kZRange); }

QPointF dotOffset(const Gains &row, double discRadius)
{
    const WheelCoords c = rgbToWheelCoords(row);
    // x = 1 on a 40-pixel disc puts the dot 20 pixels right; y is negated because screen y points
    // down.
    return QPointF(c[0] / kDiscSpan, -c[1] / kDiscSpan) * discRadius;
}

} // namespace csc_wheel

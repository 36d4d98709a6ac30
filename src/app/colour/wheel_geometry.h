#pragma once
// The layout every disc-and-arc wheel shares: a ring for the value arc along the outside of a square
// of side S and, inside it, the disc for the two-dimensional position. Every radius derives from S.

#include <QPointF>

#include <algorithm>

struct WheelGeometry {
    static constexpr double kArcRingWidth = 9;
    // From the outer edge to the disc's rim: the arc ring plus a 2 px gutter between ring and disc.
    static constexpr double kDiscInset = 11;

    double side = 0;

    double outerRadius() const { return side / 2; }
    double arcInnerRadius() const { return std::max(0.0, outerRadius() - kArcRingWidth); }
    double arcCentreRadius() const { return std::max(0.0, outerRadius() - kArcRingWidth / 2); }
    double wheelRadius() const { return std::max(0.0, outerRadius() - kDiscInset); }
    QPointF centre() const { return {side / 2, side / 2}; }
};

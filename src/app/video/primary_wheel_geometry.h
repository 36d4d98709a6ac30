#pragma once
// The size of an analog-format primary wheel in grid units: a square of side S with the z arc in a
// ring of width w along its outside and the disc inside, 2 pixels clear of the ring.

#include <algorithm>

struct PrimaryWheelGeometry {
    static constexpr double kSideUnits = 8.4;
    static constexpr double kArcRingUnits = 0.72;
    static constexpr double kRingGapPx = 2;

    double side = 0;
    double arcRingWidth = 0;

    static PrimaryWheelGeometry forUnit(double u) { return {kSideUnits * u, kArcRingUnits * u}; }
    double discRadius() const { return std::max(0.0, side / 2 - arcRingWidth - kRingGapPx); }
};

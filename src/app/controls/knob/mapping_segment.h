#pragma once
// One piece of a knob's piecewise mapping between track position (0..1) and value. A knob searches
// its segments in list order; without segments the mapping is linear over the range.

struct MappingSegment {
    using Curve = double (*)(double);

    // The identity shaping of the fraction within a piece.
    static double linear(double t) { return t; }

    double normStart = 0;
    double normEnd = 1;
    double valueStart = 0;
    double valueEnd = 1;
    Curve curve = &MappingSegment::linear;

    bool operator==(const MappingSegment &) const = default;
};

#pragma once
// The knob's value arithmetic: value <-> track position through the optional piecewise mapping, and
// the quantisation every value the knob takes goes through.

#include "mapping_segment.h"

#include <QList>

namespace knob_mapping {

// Track position 0..1 of a value (clamped to [min, max]).
double valueToPosition(double value, double min, double max, const QList<MappingSegment> &segments);
// Value at a track position (clamped to 0..1).
double positionToValue(double position, double min, double max, const QList<MappingSegment> &segments);
// The nearest allowed value (earlier one on a tie), else the nearest whole number when integer
// (halves away from zero), else the value itself.
double quantise(double value, const QList<double> &allowedValues, bool integer);

} // namespace knob_mapping

/*
 * Maps between knob values and a 0..1 track position. Each direction first clamps its input, then
 * uses the first segment whose range holds it, and otherwise falls back to a straight line across
 * [min, max]. quantise snaps a value to the allowed list, or to a whole number for integer knobs.
 */
#include "knob_mapping.h"

#include <algorithm>
#include <cmath>

namespace knob_mapping {

double valueToPosition(double value, double min, double max, const QList<MappingSegment> &segments)
{
    // min and max may come in either order.
    const double v = std::clamp(value, std::min(min, max), std::max(min, max));
    for (const MappingSegment &s : segments) {
        if (v < std::min(s.valueStart, s.valueEnd) || v > std::max(s.valueStart, s.valueEnd))
            continue;
        // A zero-width segment returns its start, which avoids dividing by zero.
        if (s.valueEnd == s.valueStart)
            return s.normStart;
        // Example: a segment for values 0..100 over positions 0..0.5 maps the value 50 to 0.25.
        return s.normStart + (v - s.valueStart) / (s.valueEnd - s.valueStart) * (s.normEnd - s.normStart);
    }
    if (max == min)
        return 0;
    return (v - min) / (max - min);
}

double positionToValue(double position, double min, double max, const QList<MappingSegment> &segments)
{
    const double p = std::clamp(position, 0.0, 1.0);
    for (const MappingSegment &s : segments) {
        // A position on a shared boundary goes to the earlier segment in list order.
        if (s.normStart > p || p > s.normEnd)
            continue;
        if (s.normEnd == s.normStart)
            return s.valueStart;
        const double t = (p - s.normStart) / (s.normEnd - s.normStart);
        // A segment without a curve is interpolated linearly.
        const auto curve = s.curve ? s.curve : &MappingSegment::linear;
        return s.valueStart + curve(t) * (s.valueEnd - s.valueStart);
    }
    // Example: with min 0 and max 10, position 0.3 gives the value 3.
    return min + p * (max - min);
}

double quantise(double value, const QList<double> &allowedValues, bool integer)
{
    if (!allowedValues.isEmpty()) {
        double best = allowedValues.front();
        for (double candidate : allowedValues) {
            // The strict comparison keeps the earlier candidate on a tie.
            if (std::abs(candidate - value) < std::abs(best - value))
                best = candidate;
        }
        return best;
    }
    if (integer)
        return std::round(value);
    return value;
}

} // namespace knob_mapping

#pragma once
// The two zone boundaries the curve editor shows on send 1: shadows and midtones, each a level with
// a blend on either side. Dragged by six handles and reported by the device; the shadow level always
// stays at least kMinGap below the midtones level.

#include "tone_curve_protocol.h"

#include "link/osc_value.h"

#include <array>
#include <vector>

// In the order a tie between equally near handles is settled.
enum class GradeHandle { shadowCenter, shadowBlendLeft, shadowBlendRight, midCenter, midBlendLeft, midBlendRight };

class GradeBoundaries {
public:
    static constexpr double kMinGap = 0.01;

    double shadowLevel() const { return _shadowLevel; }
    double shadowBlend() const { return _shadowBlend; }
    double midLevel() const { return _midLevel; }
    double midBlend() const { return _midBlend; }
    double value(tone_curve_protocol::GradeLeaf leaf) const;

    // Where a handle sits, 0..1 (blend flags clamped to the plot).
    double handlePosition(GradeHandle handle) const;
    // The handle nearest in x to a pointer plotX pixels right of the plot's left edge, on a plot
    // plotWidth pixels wide; ties go to the earlier handle.
    GradeHandle pick(double plotX, double plotWidth) const;
    // Moves handle to x (0..1, clamped here too) and returns the leaves to send, in order.
    std::vector<tone_curve_protocol::GradeLeaf> drag(GradeHandle handle, double x);
    // A value from the device (its first argument when that is a number), clamped and kept apart
    // from the other level. False for a message without a number.
    bool receive(tone_curve_protocol::GradeLeaf leaf, const OscArgs &args);

private:
    double _shadowLevel = 0.25;
    double _shadowBlend = 0.1;
    double _midLevel = 0.75;
    double _midBlend = 0.1;
};

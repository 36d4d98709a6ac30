/*
 * Holds the two boundary levels and their blends and maps them to six handle positions on a 0..1
 * axis. Blends act as half-widths here: each side flag sits one blend away from its level. pick
 * turns pixel coordinates into a handle, and drag writes that handle's value and returns the OSC
 * leaves to send. receive writes one value from the device. Both drag and receive keep the shadow
 * level at least kMinGap below the midtones level by bounding the level being changed by the other
 * one.
 */
#include "grade_boundaries.h"

#include <algorithm>
#include <cmath>
#include <limits>

using tone_curve_protocol::GradeLeaf;

namespace {

// std::clamp without its precondition: a range that closed up (never with the gap kept) yields lo.
double clampTo(double v, double lo, double hi)
{
    return std::max(lo, std::min(v, hi));
}

double unit(double v)
{
    return clampTo(v, 0, 1);
}

// pick scans handles in this order and replaces its choice only on a strictly smaller distance, so
// the earlier entry wins a tie.
constexpr std::array<GradeHandle, 6> kHandles{GradeHandle::shadowCenter, GradeHandle::shadowBlendLeft,
                                              GradeHandle::shadowBlendRight, GradeHandle::midCenter,
                                              GradeHandle::midBlendLeft, GradeHandle::midBlendRight};

} // namespace

double GradeBoundaries::value(GradeLeaf leaf) const
{
    switch (leaf) {
    case GradeLeaf::shadowLevel: return _shadowLevel;
    case GradeLeaf::shadowBlend: return _shadowBlend;
    case GradeLeaf::midLevel: return _midLevel;
    case GradeLeaf::midBlend: return _midBlend;
    }
    // Reached only for a leaf outside the enumerators.
    return 0;
}

double GradeBoundaries::handlePosition(GradeHandle handle) const
{
    switch (handle) {
    case GradeHandle::shadowCenter: return unit(_shadowLevel);
    // A flag that would leave the plot is pinned to its edge: level 0.05 with blend 0.1 puts the
    // left flag at 0, not at -0.05.
    case GradeHandle::shadowBlendLeft: return unit(_shadowLevel - _shadowBlend);
    case GradeHandle::shadowBlendRight: return unit(_shadowLevel + _shadowBlend);
    case GradeHandle::midCenter: return unit(_midLevel);
    case GradeHandle::midBlendLeft: return unit(_midLevel - _midBlend);
    case GradeHandle::midBlendRight: return unit(_midLevel + _midBlend);
    }
    return 0;
}

GradeHandle GradeBoundaries::pick(double plotX, double plotWidth) const
{
    // A pointer left or right of the plot is measured from the nearer edge.
    const double x = clampTo(plotX, 0, plotWidth);
    GradeHandle best = kHandles.front();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (GradeHandle h : kHandles) {
        // Positions are scaled to pixels: on a 200-pixel plot, a shadow level of 0.25 sits 50
        // pixels in.
        const double d = std::abs(handlePosition(h) * plotWidth - x);
        if (d < bestDistance) {
            best = h;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<GradeLeaf> GradeBoundaries::drag(GradeHandle handle, double x)
{
    x = unit(x);
    switch (handle) {
    case GradeHandle::shadowCenter:
        // The shadow level stops kMinGap short of the midtones level: with midtones at 0.75,
        // dragging to 0.9 gives 0.74.
        _shadowLevel = clampTo(x, 0, _midLevel - kMinGap);
        return {GradeLeaf::shadowLevel, GradeLeaf::shadowBlend};
    case GradeHandle::shadowBlendLeft:
    case GradeHandle::shadowBlendRight:
        // Either flag sets the same half-width, taken from its distance to the level: level 0.25
        // and x 0.1 give a blend of 0.15, and both flags move.
        _shadowBlend = unit(std::abs(x - _shadowLevel));
        return {GradeLeaf::shadowBlend};
    case GradeHandle::midCenter:
        // The mirror of the shadow case: with shadows at 0.25, dragging to 0.1 gives 0.26.
        _midLevel = clampTo(x, _shadowLevel + kMinGap, 1);
        return {GradeLeaf::midLevel, GradeLeaf::midBlend};
    case GradeHandle::midBlendLeft:
    case GradeHandle::midBlendRight:
        _midBlend = unit(std::abs(x - _midLevel));
        return {GradeLeaf::midBlend};
    }
    return {};
}

bool GradeBoundaries::receive(GradeLeaf leaf, const OscArgs &args)
{
    // NaN and infinities are refused rather than clamped.
    if (args.isEmpty() || !args.front().isNumber() || !std::isfinite(args.front().toDouble()))
        return false;
    const double v = unit(args.front().toDouble());
    switch (leaf) {
    // A device value breaking the gap is bounded too: shadow level 0.8 with midtones at 0.75 is
    // stored as 0.74.
    case GradeLeaf::shadowLevel: _shadowLevel = std::min(v, _midLevel - kMinGap); break;
    case GradeLeaf::shadowBlend: _shadowBlend = v; break;
    case GradeLeaf::midLevel: _midLevel = std::max(v, _shadowLevel + kMinGap); break;
    case GradeLeaf::midBlend: _midBlend = v; break;
    }
    return true;
}

/*
 * Moves the crossfader from a start value to a target over autoDuration. valueAt() computes the
 * eased position, and frame() hands out at most one value per autoTickInterval until it delivers
 * the target.
 */
#include "crossfader_transition.h"

#include "ab_groups.h"

#include <algorithm>

CrossfaderTransition::CrossfaderTransition(double start, double target, MixerTiming timing)
    : _start(start), _target(target), _timing(timing)
{
}

double CrossfaderTransition::ease(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Quadratic ease-in-out: t 0.25 gives 0.125, and t 0.75 gives 1 - 0.5*0.5/2 = 0.875.
    if (t < 0.5)
        return 2 * t * t;
    const double rest = 2 - 2 * t;
    return 1 - rest * rest / 2;
}

double CrossfaderTransition::valueAt(Elapsed elapsed) const
{
    const auto duration = std::chrono::duration_cast<Elapsed>(_timing.autoDuration);
    // A zero or negative duration jumps straight to the target.
    if (duration.count() <= 0 || elapsed >= duration)
        return _target;
    const double t = std::max(0.0, double(elapsed.count()) / double(duration.count()));
    return std::clamp(_start + (_target - _start) * ease(t), 0.0, 1.0);
}

std::optional<double> CrossfaderTransition::frame(Elapsed elapsed)
{
    if (_finished)
        return std::nullopt;
    const bool done = elapsed >= _timing.autoDuration;
    // The final frame skips the tick throttle, so the target is always delivered once; later calls
    // then return nothing.
    if (!done && elapsed - _lastUsed < _timing.autoTickInterval)
        return std::nullopt;
    _lastUsed = elapsed;
    _finished = done;
    return done ? _target : valueAt(elapsed);
}

bool crossfadeAllowed(const ABGroups &groups, int send) { return groups.hasBothGroups(send); }

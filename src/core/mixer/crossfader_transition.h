#pragma once
// The AUTO move of a send's crossfader: from where it stands to one end over a fixed time, eased
// in and out, as a function of the time elapsed since it started (the caller's clock, so tests
// need not wait). Display frames feed it; it says which frames carry a new value.

#include "mixer_timing.h"

#include <chrono>
#include <optional>

class ABGroups;

class CrossfaderTransition {
public:
    using Elapsed = std::chrono::microseconds;

    CrossfaderTransition(double start, double target, MixerTiming timing = {});

    // A display frame at this time since the start. The value to report when the frame is used:
    // once at least the tick interval has passed since the last used frame, or once the whole
    // duration has; the frame that reaches the end reports the target itself and finishes the
    // transition. Nothing once finished.
    std::optional<double> frame(Elapsed elapsed);
    bool isFinished() const { return _finished; }
    double target() const { return _target; }

    // Ease in for the first half, out for the second: 2t^2, then 1 - (2 - 2t)^2 / 2.
    static double ease(double t);
    // The crossfade at a time since the start, clamped to 0..1; the target from the end on.
    double valueAt(Elapsed elapsed) const;

private:
    double _start;
    double _target;
    MixerTiming _timing;
    Elapsed _lastUsed{0};
    bool _finished = false;
};

// A crossfader may move (by hand, reset or AUTO) only while its send has both an A and a B cell.
bool crossfadeAllowed(const ABGroups &groups, int send);

#pragma once
// The mixer's durations: the AUTO crossfade, the pacing of its frames, and the flash of a row's
// A/B buttons when a crossfade is refused. Tests shrink them.

#include <chrono>

struct MixerTiming {
    // An AUTO transition runs from the current crossfade to its end in this long.
    std::chrono::milliseconds autoDuration{1000};
    // Display frames closer together than this are skipped, so the layers' opacities reach the
    // device no faster than the link's 33 ms flush window.
    std::chrono::milliseconds autoTickInterval{33};
    // A refused move flashes the row's unselected A/B buttons, fading back over this long.
    std::chrono::milliseconds flashDuration{400};
};

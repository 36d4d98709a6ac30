#pragma once
// The time the mixer's animations read: the steady clock by default, a test's own clock instead,
// so an AUTO crossfade or a flash can be stepped through without waiting.

#include <chrono>
#include <functional>

using MixerClock = std::function<std::chrono::microseconds()>;

inline MixerClock steadyMixerClock()
{
    return [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
    };
}

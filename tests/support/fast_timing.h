#pragma once
// Link durations shrunk so tests of probes, keep-alives and the watchdog run in milliseconds.

#include "link/link_timing.h"

inline LinkTiming fastLinkTiming()
{
    LinkTiming t;
    t.probeInterval = std::chrono::milliseconds{20};
    t.keepAliveInterval = std::chrono::milliseconds{40};
    t.watchdogInterval = std::chrono::milliseconds{10};
    t.silenceUnit = std::chrono::milliseconds{20}; // silence limit: more than 10 x 20 ms
    t.lookupTimeout = std::chrono::milliseconds{200};
    return t; // pacing (33 ms) and log sampling (50 ms) keep their real values
}

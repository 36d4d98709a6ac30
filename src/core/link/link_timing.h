#pragma once
// Every duration of the device link, with the values the device protocol expects. Tests shrink them.

#include <chrono>

struct LinkTiming {
    using ms = std::chrono::milliseconds;
    ms probeInterval{1000};      // "/ack" until the device first answers
    ms keepAliveInterval{3000};  // "/ack" once it has
    ms watchdogInterval{1000};   // how often silence is checked
    ms silenceUnit{1000};        // silence is counted in whole units, rounded down ...
    int silenceLimitUnits = 10;  // ... and the link drops when the count exceeds this
    ms flushInterval{33};        // pacing window of queued control messages
    ms logSampleInterval{50};    // at most one sent message per window reaches the traffic log
    ms lookupTimeout{2000};      // per address family
};

namespace link_limits {
inline constexpr int kMaxBundleBytes = 1400;      // stays below a typical Ethernet MTU
inline constexpr int kDatagramsPerPass = 64;      // a flood cannot starve the event loop
inline constexpr int kMaxDatagramBytes = 65536;   // the largest UDP payload fits
inline constexpr int kDefaultDevicePort = 9000;
} // namespace link_limits

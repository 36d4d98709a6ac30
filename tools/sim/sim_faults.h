#pragma once
// Network and device faults the simulated device can show on demand, so that tests and people can
// watch the controller cope with a bad network or a misbehaving device.

#include <optional>

struct SimFaults {
    double loss = 0;      // probability that a datagram (either way) is dropped
    int delayMs = 0;      // every datagram the device sends leaves this much later
    double duplicate = 0; // probability that a datagram the device sends goes out twice
    std::optional<int> silentAfterMs{}; // the device stops answering this long after it started
    int flood = 0;        // after answering "/sync", this many extra reports go out at once
};

#pragma once
// Discovery's durations and its last-resort host name, with the product's values as defaults.
// Tests shrink the durations.

#include <QString>

#include <chrono>

struct DiscoveryTiming {
    // Searching this long without a connection switches the screens to the set-up guide and adds
    // the default host name to the retries.
    std::chrono::milliseconds searchTimeout{8000};
    // Retry tick while not connected; every second tick without devices restarts the browse.
    std::chrono::milliseconds retryInterval{1500};
    // How long one attempt waits for the device's first "/ack".
    std::chrono::milliseconds connectWait{4000};
};

// The host name a device answers to out of the box, tried once searching has timed out.
inline constexpr const char *kDefaultDeviceHostName = "delvo.local";

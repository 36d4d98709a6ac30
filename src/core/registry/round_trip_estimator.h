#pragma once
// How long to wait for an answer before sending a request again: the smoothed round trip and its
// variation, kept as TCP keeps them (RFC 6298), learned only from requests that were sent once.

#include <chrono>
#include <optional>

class RoundTripEstimator {
public:
    using Duration = std::chrono::microseconds;

    // Before the first measurement: the cautious starting value of RFC 6298.
    static constexpr Duration kInitialTimeout = std::chrono::seconds{1};
    // A backed-off timeout never grows beyond this (callers also cap it by their own patience).
    static constexpr Duration kMaxTimeout = std::chrono::seconds{60};

    // A round trip of a request that was sent exactly once (Karn's rule: the answer to a request
    // sent twice cannot be told from the answer to its first copy).
    void addSample(Duration roundTrip);
    // A request had to be sent again after waiting `waited`: the next one starts from twice that,
    // so a link that slowed down is not flooded with copies, until a clean sample arrives.
    void backOff(Duration waited);

    Duration timeout() const { return _timeout; }
    std::optional<Duration> smoothed() const { return _smoothed; }
    Duration variation() const { return _variation; }

private:
    std::optional<Duration> _smoothed;
    Duration _variation{0};
    Duration _timeout = kInitialTimeout;
};

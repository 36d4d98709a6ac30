#include "round_trip_estimator.h"

#include <algorithm>

namespace {

using Duration = RoundTripEstimator::Duration;

constexpr Duration kClockGranularity{1000}; // G of RFC 6298: our timers count whole milliseconds
constexpr int kVariationWeight = 4;          // K

} // namespace

void RoundTripEstimator::addSample(Duration roundTrip)
{
    roundTrip = std::max(roundTrip, Duration{0});
    if (!_smoothed) {
        _smoothed = roundTrip;
        _variation = roundTrip / 2;
    } else {
        // RTTVAR first, from the old SRTT; gains 1/4 and 1/8.
        const Duration error = *_smoothed > roundTrip ? *_smoothed - roundTrip : roundTrip - *_smoothed;
        _variation = (3 * _variation + error) / 4;
        _smoothed = (7 * *_smoothed + roundTrip) / 8;
    }
    _timeout = std::min(*_smoothed + std::max(kClockGranularity, kVariationWeight * _variation), kMaxTimeout);
}

void RoundTripEstimator::backOff(Duration waited)
{
    _timeout = std::clamp(2 * waited, _timeout, kMaxTimeout);
}

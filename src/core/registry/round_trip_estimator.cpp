#include "round_trip_estimator.h"

#include <algorithm>

namespace {

using Duration = RoundTripEstimator::Duration;

// G of RFC 6298: the least margin over the smoothed round trip, for a link whose round trips
// hardly vary. Timers count whole milliseconds, and the wait is rounded up to one anyway.
constexpr Duration kLeastMargin{100};
constexpr int kVariationWeight = 4; // K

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
    _timeout = std::min(*_smoothed + std::max(kLeastMargin, kVariationWeight * _variation), kMaxTimeout);
}

void RoundTripEstimator::backOff(Duration waited)
{
    _timeout = std::clamp(2 * waited, _timeout, kMaxTimeout);
}

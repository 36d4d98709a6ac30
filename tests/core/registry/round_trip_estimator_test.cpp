// The resend timeout learned from round trips: the smoothed round trip and variation of RFC 6298
// (worked through by hand below), backing off after a resend, and the cautious start.

#include "registry/round_trip_estimator.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;
using Duration = RoundTripEstimator::Duration;

TEST(RoundTripEstimator, LearnsTheTimeoutFromSamples)
{
    const struct {
        const char *what;
        std::vector<Duration> samples;
        Duration smoothed;
        Duration variation;
        Duration timeout;
    } cases[] = {
        // SRTT = R, RTTVAR = R / 2, RTO = SRTT + max(100 us, 4 RTTVAR)
        {"first sample", {10ms}, 10ms, 5ms, 30ms},
        {"a fast link waits a little past its round trip", {20us}, 20us, 10us, 120us},
        // RTTVAR = 3/4 * 5 ms + 1/4 * |10 - 20| ms, SRTT = 7/8 * 10 ms + 1/8 * 20 ms
        {"a slower answer widens the variation", {10ms, 20ms}, 11250us, 6250us, 36250us},
        {"steady answers shrink it", {10ms, 10ms, 10ms}, 10ms, 2812us, 21248us},
        {"a negative measurement counts as none", {-3ms}, 0us, 0us, 100us},
        {"no timeout beyond a minute", {50s}, 50s, 25s, 60s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RoundTripEstimator estimator;
        for (const Duration sample : c.samples)
            estimator.addSample(sample);
        EXPECT_EQ(estimator.smoothed(), c.smoothed);
        EXPECT_EQ(estimator.variation(), c.variation);
        EXPECT_EQ(estimator.timeout(), c.timeout);
    }
}

TEST(RoundTripEstimator, StartsCautiouslyAndBacksOffUntilACleanSample)
{
    RoundTripEstimator estimator;
    EXPECT_EQ(estimator.timeout(), 1s);
    EXPECT_FALSE(estimator.smoothed());

    estimator.addSample(2ms); // 2 + 4 * 1 = 6 ms
    estimator.backOff(6ms);
    EXPECT_EQ(estimator.timeout(), 12ms) << "the next request starts from twice the wait that was not enough";
    estimator.backOff(1ms);
    EXPECT_EQ(estimator.timeout(), 12ms) << "backing off never shortens the timeout";
    estimator.backOff(45s);
    EXPECT_EQ(estimator.timeout(), 60s);

    estimator.addSample(2ms); // RTTVAR 3/4 * 1 ms, SRTT 2 ms
    EXPECT_EQ(estimator.timeout(), 5ms) << "a clean round trip ends the back-off";
    for (int i = 0; i < 40; ++i)
        estimator.addSample(2ms);
    EXPECT_EQ(estimator.timeout(), 2100us) << "steady round trips leave the least margin";
}

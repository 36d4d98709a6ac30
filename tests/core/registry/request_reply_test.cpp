// Request/reply against the simulated device: the answer on the request's own address, retries on
// silence, and a listener that never outlives its request. Against a scripted peer: resending
// within an attempt after the learned timeout, and answers that belong to another request.

#include "link/osc_error.h"
#include "registry/request_reply.h"
#include "registry/round_trip_estimator.h"
#include "support/device_link.h"
#include "support/fast_timing.h"
#include "support/scripted_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class RequestReplyTest : public DeviceLinkTest {
protected:
    RequestReplyTest() : DeviceLinkTest(fastLinkTiming()) {}
    void SetUp() override { connectDevice(); }

    Network &net = network;
    RequestReply requests{network, registry};
};

class RequestResendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.connect(net)); }

    // One long attempt that resends after the estimator's timeout, never sooner than floor.
    RequestPolicy resending(std::chrono::milliseconds timeout, std::chrono::milliseconds floor = 5ms)
    {
        RequestPolicy policy;
        policy.timeout = timeout;
        policy.attempts = 1;
        policy.resend = Resending{roundTrips, floor};
        return policy;
    }

    std::vector<qint64> arrivalTimes(const QString &address) const
    {
        std::vector<qint64> times;
        for (const RawPeer::Arrival &a : device.peer.to(address))
            times.push_back(a.atMs);
        return times;
    }

    ScriptedPeer device;
    OscRegistry registry;
    Network net{registry};
    RequestReply requests{net, registry};
    std::shared_ptr<RoundTripEstimator> roundTrips = std::make_shared<RoundTripEstimator>();
};

} // namespace

TEST_F(RequestReplyTest, ReturnsTheDevicesAnswerAndRemovesItsListener)
{
    device.setValue("/device/fw_version", {"1.2.3"});
    EXPECT_EQ(runTask(requests.call("/device/fw_version", {})), OscArgs{"1.2.3"});
    EXPECT_EQ(registry.param("/device/fw_version")->listenerCount(), 0);
}

TEST_F(RequestReplyTest, SilenceRetriesThenFailsWithTheTimeoutMessage)
{
    int requestsSeen = 0;
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) {
        if (address == "/lut3d/status")
            ++requestsSeen;
    });
    // The device knows no value for this address, so it never answers.
    try {
        runTask(requests.call("/lut3d/status", {}, 30ms));
        ADD_FAILURE() << "no error";
    } catch (const TimeoutError &e) {
        EXPECT_EQ(e.displayText(), "TimeoutException: no reply to /lut3d/status");
    }
    EXPECT_EQ(requestsSeen, 3);
    EXPECT_EQ(registry.param("/lut3d/status")->listenerCount(), 0);
}

TEST_F(RequestReplyTest, LateReplyCompletesTheNextAttempt)
{
    int attempts = 0;
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) {
        if (address == "/slow" && ++attempts == 2)
            device.report("/slow", {7});
    });
    EXPECT_EQ(runTask(requests.call("/slow", {}, 40ms)), OscArgs{7});
    EXPECT_EQ(attempts, 2);
}

TEST_F(RequestReplyTest, SendErrorStillRemovesTheListener)
{
    EXPECT_THROW(runTask(requests.ask("/bad*address", {})), OscBuildError);
    EXPECT_EQ(registry.param("/bad*address")->listenerCount(), 0);
}

// One lost datagram used to cost the whole attempt: here the only attempt is far longer than the
// test may take, so the answer can only come from a copy sent within it.
TEST_F(RequestResendTest, LateAnswerIsAskedForAgainWithinTheAttempt)
{
    roundTrips->addSample(1ms); // a fast link: resend after the floor
    int seen = 0;
    device.handlers["/q"] = [&](const OscArgs &) { return ++seen == 1 ? std::nullopt : std::optional(OscArgs{42}); };
    EXPECT_EQ(runTask(requests.call("/q", {}, resending(20s, 30ms))), OscArgs{42});
    EXPECT_GE(device.peer.to("/q").size(), 2u);
    EXPECT_EQ(roundTrips->smoothed(), 1ms) << "an answer to a request sent twice is no round trip (Karn)";
    EXPECT_GE(roundTrips->timeout(), 60ms) << "backed off for the next request";

    roundTrips = std::make_shared<RoundTripEstimator>();
    device.handlers["/q"] = [](const OscArgs &) { return OscArgs{7}; };
    EXPECT_EQ(runTask(requests.call("/q", {}, resending(20s))), OscArgs{7});
    EXPECT_TRUE(roundTrips->smoothed()) << "a request sent once is measured";
    EXPECT_EQ(registry.param("/q")->listenerCount(), 0);
}

TEST_F(RequestResendTest, CopiesComeDoublingFartherApartAndStopWithTheAttempt)
{
    roundTrips->addSample(1ms);
    EXPECT_THROW(runTask(requests.call("/silent", {}, resending(220ms, 20ms))), TimeoutError);
    ASSERT_TRUE(device.hasReceivedAllSentBy(net));
    // Sent at 0, 20, 60 and 140 ms; the next would be due at 300, after the attempt. Without
    // doubling there would be 11 copies.
    const std::vector<qint64> at = arrivalTimes("/silent");
    ASSERT_GE(at.size(), 3u);
    EXPECT_LE(at.size(), 4u);
    for (size_t i = 1; i < at.size(); ++i) // arrivals are stamped when the peer gets to them: allow some slack
        EXPECT_GE(at[i] - at[i - 1], (20 << (i - 1)) * 3 / 4) << "copy " << i;
    EXPECT_LT(at.back() - at.front(), 220) << "nothing is sent once the attempt is over";
}

TEST_F(RequestResendTest, RepliesThatAnswerAnotherRequestAreLeftAlone)
{
    device.handlers["/r"] = [this](const OscArgs &) {
        device.peer.reply("/r", {1}); // a late answer to something asked before
        return OscArgs{2};
    };
    RequestPolicy policy = resending(2s);
    policy.isAnswer = [](const OscArgs &reply) { return reply.value(0).toInt() == 2; };
    EXPECT_EQ(runTask(requests.call("/r", {}, policy)), OscArgs{2});
}

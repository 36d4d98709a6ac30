// Request/reply against the simulated device: the answer on the request's own address, retries on
// silence, and a listener that never outlives its request.

#include "registry/request_reply.h"
#include "support/device_link.h"
#include "support/fast_timing.h"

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

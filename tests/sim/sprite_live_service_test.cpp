// Sprites on the sends as the device handles them: echoes of show, hide and move to every
// controller, quiet acceptance of scale, copper and live palettes, and a configuration reset.

#include "sim_device.h"
#include "sim_setup.h"
#include "sprite_live_service.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class SpriteLiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        auto service = std::make_unique<SpriteLiveService>(device);
        // The raw pointer is taken before the unique_ptr is moved to the device, so the tests can
        // inspect regions directly.
        sprites = service.get();
        device.addService(std::move(service));
        // Only other syncs, so the device reports to it; peer is the controller that sends.
        other.sendTo(osc::encodeMessage(u"/sync", {}), device.port()); // a second controller listening
        ASSERT_TRUE(waitUntil([&] { return !other.to("/ack").empty(); }));
    }
    void send(const QString &address, const OscArgs &args) { peer.sendTo(osc::encodeMessage(address, args), device.port()); }

    SimDevice device;
    SpriteLiveService *sprites = nullptr;
    RawPeer peer;
    RawPeer other;
};

} // namespace

TEST_F(SpriteLiveTest, ShowMoveHideAreEchoedToEveryController)
{
    // The first two arguments pick the region that region(1, 2) reads: send 1, region 2.
    send("/assets/sprites/show", {1, 2, 0, 100, 200});
    send("/assets/sprites/move", {1, 2, 300, 400});
    send("/assets/sprites/scale", {1, 2, 2});
    // Waiting on other's move echo shows that the show message has been handled as well.
    ASSERT_TRUE(waitUntil([&] { return !other.to("/assets/sprites/move").empty(); }));
    EXPECT_EQ(peer.to("/assets/sprites/show").size(), 1u);
    const auto *r = sprites->region(1, 2);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->shown);
    // x is 300 from the move, not 100 from the show.
    EXPECT_EQ(r->x, 300);
    EXPECT_EQ(r->scale, 2);
    // The round trip comes after the scale message, so a missing echo is final and not merely
    // late.
    ASSERT_TRUE(other.roundTrip(device.port()));
    EXPECT_TRUE(other.to("/assets/sprites/scale").empty()) << "scale is not echoed";

    send("/assets/sprites/hide", {1, 2});
    ASSERT_TRUE(waitUntil([&] { return !other.to("/assets/sprites/hide").empty(); }));
    EXPECT_FALSE(sprites->region(1, 2)->shown);
}

TEST_F(SpriteLiveTest, MalformedMessagesAreIgnored)
{
    send("/assets/sprites/show", {1, 2, 0, 100}); // one argument short
    send("/assets/sprites/move", {1, 2, "x", 4});
    send("/assets/sprites/palette", {1, 2, QByteArray(10, 'p')});
    ASSERT_TRUE(other.roundTrip(device.port()));
    // No echo reached the second controller, and none of the three calls created region (1, 2).
    EXPECT_TRUE(other.payload().empty());
    EXPECT_FALSE(sprites->region(1, 2));
}

TEST_F(SpriteLiveTest, ConfigResetClearsRegionsAndRestoresDefaults)
{
    // This default sets what the reset restores, so 3 must return to 1.
    device.setDefaultValue("/send/1/input", {1});
    send("/send/1/input", {3});
    send("/assets/sprites/show", {1, 2, 0, 100, 200});
    ASSERT_TRUE(waitUntil([&] { return device.value("/send/1/input") == OscArgs{3} && sprites->region(1, 2); }));
    send("/config/reset", {});
    ASSERT_TRUE(waitUntil([&] { return !other.to("/config/reset").empty(); }));
    EXPECT_FALSE(sprites->region(1, 2));
    EXPECT_EQ(device.value("/send/1/input"), OscArgs{1});
}

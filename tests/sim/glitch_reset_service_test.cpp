// The simulated device's glitch reset: true returns that send's whole glitch stage (Rect Copy
// included) to its reset state and reports it in bundles; false, or another send, changes nothing.

#include "sim_device.h"
#include "sim_setup.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

TEST(GlitchResetService, TrueRestoresThatSendsGlitchStageAndReportsItInBundles)
{
    SimDevice device;
    installDeviceServices(device);
    ASSERT_TRUE(device.start());
    RawPeer peer;
    auto send = [&](const QString &address, const OscArgs &args) { peer.sendTo(osc::encodeMessage(address, args), device.port()); };

    send("/send/1/glitch/mirror_mask", {12});
    send("/send/1/glitch/gac/x", {5});
    send("/send/1/glitch/stride_offset", {-40});
    send("/send/2/glitch/stride_offset", {-40});
    // A false reset and one with no argument are both sent, and neither may touch the values set
    // above.
    send("/send/1/glitch/reset", {false});
    send("/send/1/glitch/reset", {});
    ASSERT_TRUE(peer.roundTrip(device.port()));
    EXPECT_EQ(device.value("/send/1/glitch/mirror_mask"), OscArgs{12}) << "false resets nothing";
    EXPECT_FALSE(device.value("/send/1/glitch/reset")) << "the reset is a command, not a value";
    // Cleared so the bundle check below sees only what the true reset produced.
    peer.arrivals.clear();

    send("/send/1/glitch/reset", {true});
    ASSERT_TRUE(peer.roundTrip(device.port()));
    // 8191, 896 and 0 are the reset-state values for these three parameters.
    EXPECT_EQ(device.value("/send/1/glitch/mirror_mask"), OscArgs{8191});
    EXPECT_EQ(device.value("/send/1/glitch/gac/x"), OscArgs{896});
    EXPECT_EQ(device.value("/send/1/glitch/stride_offset"), OscArgs{0});
    EXPECT_EQ(device.value("/send/2/glitch/stride_offset"), OscArgs{-40}) << "only the send named";

    QStringList reported;
    for (const RawPeer::Arrival &a : peer.arrivals) {
        if (a.isBundle())
            reported << a.addresses();
    }
    // gen_hyst was never changed, yet it must be reported: the reset reports the whole stage, not
    // only the values that differed.
    for (const char *address : {"/send/1/glitch/mirror_mask", "/send/1/glitch/gac/x", "/send/1/glitch/stride_offset",
                                "/send/1/glitch/gen_hyst"})
        EXPECT_TRUE(reported.contains(address)) << address;
    // Send 2 keeps its -40 and must not appear among the reset reports.
    EXPECT_FALSE(reported.contains("/send/2/glitch/stride_offset"));
}

// What a freshly started simulated device holds and how it changes on its own: the built-in
// values answer queries with the types the screens read, and live changes reach every controller
// only when switched on.

#include "default_parameters.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <set>

using namespace std::chrono_literals;

namespace {

// Values as they come back over the wire: reals travel as float32.
OscArgs wire(const OscArgs &args)
{
    // Rounds each double through float so expected values match what comes back; 59.94, for
    // example, does not survive float32 exactly.
    OscArgs out;
    for (const OscValue &v : args)
        out << (v.isDouble() ? OscValue(double(float(v.toDouble()))) : v);
    return out;
}

} // namespace

TEST(DefaultParameters, AnswerQueriesWithTheTypesTheScreensRead)
{
    SimDevice device;
    installDeviceServices(device);
    ASSERT_TRUE(device.start());
    RawPeer peer;

    const struct {
        const char *address;
        OscArgs expected;
    } cases[] = {
        {"/input/1/connected", {true}},
        {"/input/1/resolution", {"1920x1080"}},
        {"/input/1/framerate", {59.94}},
        {"/input/1/bit_depth", {10}},
        {"/input/2/interlaced", {true}},
        {"/input/4/connected", {false}},
        {"/input/3/label", {"Graphics"}},
        {"/output/chroma_subsampling", {"4:4:4"}},
        {"/output/connected", {true}},
        {"/analog_format/framerate", {60.0}},
        {"/analog_format/colorspace", {"YUV"}},
        {"/send/2/input", {2}},
        {"/send/1/pip/4/enabled", {false}},
        {"/send/3/pip/2/alpha", {0.0}},
        {"/send/2/pip/1/opaque_thres_y", {0}},
        {"/send/2/pip/3/opaque_blend", {0}},
        {"/send/3/color/lut/R", {0.0, 0.0, 1.0, 1.0}},
        {"/send/1/color/hue", {0.0}},
        {"/send/1/color/grade/midtones/level", {0.75}},
        {"/send/1/color/poster/enable", {0}},
        {"/send/1/color/poster/zebra", {2, 10}},
        {"/send/1/shape/rotation", {180.0}},
        {"/dac/1/csc/r2r", {1.0}},
        {"/dac/2/csc/g2b", {0.0}},
        {"/dac/3/csc/b2b", {1.0}},
        {"/dac/3/csc/b2r", {0.0}},
        {"/device/fw_version", {"2.4.1+17"}},
        {"/device/led_brightness", {50}},
        {"/device/buttons_locked", {false}},
        {"/network/dhcp", {true}},
        {"/network/netmask", {"255.255.0.0"}},
        {"/output/texture/blur/v/shape", {0.0}},
        {"/send/3/texture/sharp/h/amount", {0.0}},
        {"/send/2/glitch/mirror_clamp", {8191}},
        {"/send/3/glitch/buf_id", {4}},
        {"/send/1/glitch/gac/dst_y", {476}},
        {"/adv/de", {0, 0, 0, 0}},
        {"/adv/aa/enable", {0}},
        {"/adv/agc/enable", {1}},
        {"/adv/agc/gain", {2.0, 2.0, 2.0}}, // the device's unity, shown as 1.00
        {"/sync_mode", {"locked"}},
        {"/dac_genlock", {false}},
    };
    for (const auto &c : cases) {
        // Clears earlier replies so each case is judged only on the answer to its own query.
        peer.arrivals.clear();
        // A message with no arguments is a query; the device answers with the stored value.
        peer.sendTo(osc::encodeMessage(QString::fromLatin1(c.address), {}), device.port());
        // ASSERT stops the loop at the first address that gets no answer, naming that address.
        ASSERT_TRUE(waitUntil([&] { return !peer.to(c.address).empty(); })) << c.address;
        // Only the first reply counts; later replies on the same address are ignored.
        EXPECT_EQ(peer.to(c.address).front().args(), wire(c.expected)) << c.address;
    }
}

TEST(DefaultParameters, TableHoldsOneEncodableValuePerAddress)
{
    std::set<QString> seen;
    for (const DefaultParameter &p : defaultParameters()) {
        // The insert fails on a second entry for the same address, so duplicates are reported by
        // name.
        EXPECT_TRUE(seen.insert(p.address).second) << "twice: " << qPrintable(p.address);
        EXPECT_FALSE(p.value.isEmpty()) << qPrintable(p.address);
        // Every default has to encode as an OSC message, or a sync could not send it.
        EXPECT_NO_THROW(osc::encodeMessage(p.address, p.value)) << qPrintable(p.address);
    }
}

TEST(DefaultParameters, FrontPanelValuesAreStoredAndReported)
{
    SimDevice device;
    installDeviceServices(device);
    ASSERT_TRUE(device.start());
    RawPeer panel;
    RawPeer other;
    // The /ack makes the device know `other` as a controller, and waiting for its answer makes
    // sure that registration is done before the panel sends anything.
    other.sendTo(osc::encodeMessage(u"/ack", {}), device.port());
    ASSERT_TRUE(waitUntil([&] { return !other.to("/ack").empty(); }));

    panel.sendTo(osc::encodeMessage(u"/device/led_brightness", OscArgs{80}), device.port());
    panel.sendTo(osc::encodeMessage(u"/device/buttons_locked", OscArgs{true}), device.port());
    // `other` sent nothing but /ack, so exactly two arrivals means both panel changes were
    // forwarded to it.
    ASSERT_TRUE(waitUntil([&] { return other.payload().size() == 2; }));
    EXPECT_EQ(other.to("/device/led_brightness").front().args(), OscArgs{80});
    EXPECT_EQ(other.to("/device/buttons_locked").front().args(), OscArgs{true});
}

TEST(LiveChanges, ReachEveryControllerOnlyWhenSwitchedOn)
{
    SimSetup quiet;
    quiet.liveChangePeriod = 5ms;
    SimDevice still;
    installDeviceServices(still, quiet);
    ASSERT_TRUE(still.start());
    RawPeer watcher;
    ASSERT_TRUE(watcher.roundTrip(still.port())); // the device knows the watcher
    // With a 5 ms period this waits about 50 ms, long enough for several changes to appear if live
    // changes were on.
    spin(10 * quiet.liveChangePeriod);           // ten periods without a change
    EXPECT_TRUE(watcher.payload().empty()) << "off unless asked for";

    SimSetup live;
    live.liveChanges = true;
    live.liveChangePeriod = 15ms;
    SimDevice device;
    installDeviceServices(device, live);
    ASSERT_TRUE(device.start());
    RawPeer a;
    RawPeer b;
    // Both peers register through /ack, so each receives the broadcast changes.
    a.sendTo(osc::encodeMessage(u"/ack", {}), device.port());
    b.sendTo(osc::encodeMessage(u"/ack", {}), device.port());

    // One whole cycle: input 4 connects with its format, input 1 changes rate, the return loses sync,
    // input 4 goes, input 1 returns, the return's sync comes back.
    ASSERT_TRUE(waitUntil([&] {
        // Seeing each address twice means the whole cycle ran once: the value went one way and
        // then came back.
        return a.to("/input/4/connected").size() >= 2 && b.to("/input/1/framerate").size() >= 2 &&
               b.to("/return/tbc/source_valid").size() >= 2;
    }));
    const QStringList firstStep{"/input/4/resolution", "/input/4/framerate", "/input/4/interlaced", "/input/4/connected"};
    QStringList seen;
    // The first four messages `a` received are the first step of the cycle; their order is checked
    // below.
    for (size_t i = 0; i < 4; ++i)
        seen << a.payload()[i].addresses();
    EXPECT_EQ(seen, firstStep) << "the format before the connected flag";
    EXPECT_EQ(a.to("/input/4/connected")[0].args(), OscArgs{true});
    EXPECT_EQ(a.to("/input/4/connected")[1].args(), OscArgs{false});
    // Framerates come back as float32, so the expected values go through `wire`.
    EXPECT_EQ(b.to("/input/1/framerate")[0].args(), wire({50.0}));
    EXPECT_EQ(b.to("/input/1/framerate")[1].args(), wire({59.94}));
    EXPECT_EQ(b.to("/return/tbc/source_valid")[0].args(), OscArgs{false});
    EXPECT_EQ(b.to("/return/tbc/source_valid")[1].args(), OscArgs{true});
    EXPECT_TRUE(device.value("/input/4/resolution")) << "changes are stored, so queries agree";
}

TEST(DefaultParameters, AControllersSyncIsAnsweredWithEveryStoredValueInDatagramSizedBundles)
{
    SimDevice device;
    installDeviceServices(device);
    ASSERT_TRUE(device.start());
    // Changed before any sync, so the sync has to send the current value and not the default.
    device.setValue("/send/2/color/hue", {12.5}); // a value changed since start travels as it is now
    RawPeer controller;
    RawPeer other;
    // `other` is a known controller too, so the check at the end can show that the sync is not
    // broadcast.
    ASSERT_TRUE(other.roundTrip(device.port()));

    controller.sendTo(osc::encodeMessage(u"/sync", {}), device.port());
    // /ack is the device's answer to /sync itself; the state bundles are sent separately.
    ASSERT_TRUE(waitUntil([&] { return !controller.to("/ack").empty(); }));
    ASSERT_TRUE(controller.roundTrip(device.port())); // everything sent before this answer has arrived
    std::set<QString> reported;
    for (const RawPeer::Arrival &a : controller.arrivals) {
        // Each datagram stays within 1400 bytes, so the full state is split across many bundles.
        EXPECT_LE(a.bytes.size(), 1400) << "one Ethernet frame";
        for (const QString &address : a.addresses())
            reported.insert(address);
    }
    for (const DefaultParameter &p : defaultParameters())
        EXPECT_TRUE(reported.count(p.address)) << p.address.toStdString();
    EXPECT_TRUE(reported.count("/send/2/color/hue"));
    EXPECT_TRUE(other.to("/send/2/color/hue").empty()) << "only the controller that synced";

    SimDevice quiet;
    SimSetup setup;
    // With state on sync switched off, a sync gets only its acknowledgement.
    setup.stateOnSync = false;
    installDeviceServices(quiet, setup);
    ASSERT_TRUE(quiet.start());
    RawPeer late;
    late.sendTo(osc::encodeMessage(u"/sync", {}), quiet.port());
    ASSERT_TRUE(waitUntil([&] { return !late.to("/ack").empty(); }));
    ASSERT_TRUE(late.roundTrip(quiet.port()));
    // One reply is the /ack for the sync and the other answers the round trip; no state bundles
    // came.
    EXPECT_EQ(late.arrivals.size(), 2u) << "only the two answers";
}

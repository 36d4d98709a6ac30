// What the simulated device holds and does for the text regions and the colour field of the
// sends, and its resets: regions and field settings start at the values a controller shows at
// first, values the device takes silently are never echoed, the cells take only a whole grid, and a
// reset reports every value it restored.

#include "default_parameters.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Every message a peer received, bundle elements included, in order of arrival.
std::vector<OscMessage> messagesAt(const RawPeer &peer)
{
    // Bundles are opened element by element so a report sent inside a bundle counts like a lone
    // message, undecodable data is skipped, and /ack messages are left out, so only what the
    // device reports or answers is counted.
    std::vector<OscMessage> out;
    for (const RawPeer::Arrival &a : peer.arrivals) {
        const auto one = [&](std::span<const char> d) {
            OscMessage m;
            if (osc::decodeMessage(d, m) && m.address != QLatin1String("/ack"))
                out.push_back(m);
        };
        const std::span<const char> data(a.bytes.constData(), size_t(a.bytes.size()));
        if (osc::isBundle(data))
            osc::forEachBundleElement(data, one);
        else
            one(data);
    }
    return out;
}

// The last value each address was reported with.
std::map<QString, OscArgs> lastReported(const RawPeer &peer)
{
    // A later message to the same address overwrites the earlier one, so an address reported more
    // than once keeps only its final arguments.
    std::map<QString, OscArgs> out;
    for (const OscMessage &m : messagesAt(peer))
        out[m.address] = m.args;
    return out;
}

// The controller both sends and is answered. The watcher only listens, showing what the device
// reports to any other controller it has heard from.
class SendOverlayValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        installDeviceServices(device);
        ASSERT_TRUE(device.start());
        ASSERT_TRUE(controller.roundTrip(device.port()));
        ASSERT_TRUE(watcher.roundTrip(device.port())); // another controller: sees reports only
        // Setup traffic is dropped so the watcher's list holds only what each test causes.
        watcher.arrivals.clear();
    }

    void send(const char *address, const OscArgs &args)
    {
        controller.sendTo(osc::encodeMessage(QString::fromLatin1(address), args, osc::BlobPadding::unpadded),
                          device.port());
    }

    SimDevice device;
    RawPeer controller;
    RawPeer watcher;
};

} // namespace

TEST_F(SendOverlayValues, TextRegionsStartAtTheValuesShownAtFirst)
{
    // Ten leaves per region, with the values a controller shows before it has heard anything.
    const std::pair<const char *, OscArgs> leaves[] = {
        {"osd", {0}},       {"string", {""}},       {"font", {0}},          {"size", {64}},
        {"tracking", {0.0}}, {"leading", {0.0}},    {"color", {255, 255, 255}}, {"alpha", {255.0}},
        {"pos/x", {100.0}}, {"pos/y", {100.0}},
    };
    // 3 sends × 4 regions × 10 leaves: 120 addresses, each printed on failure.
    for (int send = 1; send <= 3; ++send) {
        for (int region = 1; region <= 4; ++region) {
            for (const auto &[leaf, value] : leaves) {
                const QString address = QStringLiteral("/send/%1/text/region/%2/%3").arg(send).arg(region).arg(leaf);
                EXPECT_EQ(device.value(address), value) << qPrintable(address);
            }
        }
    }
    // An absent value tests false, so these two addresses bound the grid just past the third send
    // and the fourth region.
    EXPECT_FALSE(device.value("/send/4/text/region/1/size")) << "three sends";
    EXPECT_FALSE(device.value("/send/1/text/region/5/size")) << "four regions";

    // Answered over the wire as the controls read them.
    send("/send/2/text/region/3/color", {});
    ASSERT_TRUE(waitUntil([&] { return !controller.to("/send/2/text/region/3/color").empty(); }));
    EXPECT_EQ(controller.to("/send/2/text/region/3/color").front().args(), (OscArgs{255, 255, 255}));
}

TEST_F(SendOverlayValues, ColourFieldSettingsStartAtTheirInitialValues)
{
    // Thirteen settings, checked on send 1 only.
    const std::pair<const char *, OscArgs> settings[] = {
        {"enable", {0}},   {"fx", {0}},      {"amount", {127.0}}, {"amp_r", {0.0}}, {"amp_g", {0.0}},
        {"amp_b", {0.0}},  {"freq", {100.0}}, {"angle", {0.0}},   {"speed", {0.0}}, {"cx", {960.0}},
        {"cy", {540.0}},   {"res", {16.0}},   {"bias", {768.0}},
    };
    for (const auto &[leaf, value] : settings) {
        const QString address = QStringLiteral("/send/1/color/field/") + QLatin1String(leaf);
        EXPECT_EQ(device.value(address), value) << qPrintable(address);
    }
}

TEST_F(SendOverlayValues, CopperIsTakenWithoutAReport)
{
    send("/send/2/text/region/4/copper", {1});
    // Both round trips come after the copper message, so once they return the device has read it,
    // and any echo it sent would already have arrived.
    ASSERT_TRUE(controller.roundTrip(device.port()));
    ASSERT_TRUE(watcher.roundTrip(device.port()));
    EXPECT_EQ(device.value("/send/2/text/region/4/copper"), OscArgs{1});
    EXPECT_TRUE(messagesAt(watcher).empty());
    EXPECT_TRUE(messagesAt(controller).empty());
}

TEST_F(SendOverlayValues, CellsTakeOnlyAWholeGridAndAreNeverEchoed)
{
    // 1320 bytes is 20 × 11 × 6; the dimensions go first, then the blob.
    const QByteArray grid(1320, '\x11');
    send("/send/1/color/field/cells", {20, 11, grid});
    ASSERT_TRUE(controller.roundTrip(device.port()));
    EXPECT_EQ(device.value("/send/1/color/field/cells"), (OscArgs{20, 11, grid}));

    // Each case is sent on its own and checked against the first grid, so any accepted case would
    // show as a changed value. "other dimensions" has the same product and byte count, so the
    // order 20, 11 matters and not only the size.
    const struct {
        const char *what;
        OscArgs args;
    } refused[] = {
        {"a short blob", {20, 11, QByteArray(1319, '\x22')}},
        {"a long blob", {20, 11, QByteArray(1321, '\x22')}},
        {"other dimensions", {11, 20, QByteArray(1320, '\x22')}},
        {"dimensions as reals", {20.0, 11.0, QByteArray(1320, '\x22')}},
        {"no blob", {20, 11, "cells"}},
        {"a trailing argument", {20, 11, QByteArray(1320, '\x22'), 1}},
        {"nothing", {}},
    };
    for (const auto &c : refused) {
        send("/send/1/color/field/cells", c.args);
        ASSERT_TRUE(controller.roundTrip(device.port()));
        EXPECT_EQ(device.value("/send/1/color/field/cells"), (OscArgs{20, 11, grid})) << c.what;
    }
    // The empty case is a query, so silence here means cells are not answered even when asked.
    ASSERT_TRUE(watcher.roundTrip(device.port()));
    EXPECT_TRUE(messagesAt(watcher).empty());
    EXPECT_TRUE(messagesAt(controller).empty()) << "not even to a query";
}

TEST_F(SendOverlayValues, CardResetRestoresAndReportsEveryValueUnderItsPath)
{
    // Two values under the path, one address the device never had, one beside the path that shares
    // its first characters, and one on another send.
    send("/send/1/color/hue", {30.0});
    send("/send/1/color/field/amount", {5.0});
    send("/send/1/color/unknown", {1});
    send("/send/1/colorful", {1});
    send("/send/2/color/hue", {10.0});
    ASSERT_TRUE(controller.roundTrip(device.port()));
    // Only what the reset causes should be compared below.
    watcher.arrivals.clear();

    // The path to reset is the only argument, given as a string.
    send("/assets/presets/reset", {"/send/1/color"});
    ASSERT_TRUE(controller.roundTrip(device.port()));
    ASSERT_TRUE(watcher.roundTrip(device.port()));

    const auto reported = lastReported(watcher);
    EXPECT_EQ(reported.at("/send/1/color/hue"), OscArgs{0.0});
    EXPECT_EQ(reported.at("/send/1/color/field/amount"), OscArgs{127.0});
    EXPECT_EQ(reported.at("/send/1/color/lut/Y"), (OscArgs{0.0, 0.0, 1.0, 1.0}));
    EXPECT_TRUE(reported.contains("/send/1/color/grade/shadows/lift")) << "a reset reports untouched values too";
    EXPECT_EQ(reported.at("/assets/presets/reset"), OscArgs{QStringLiteral("/send/1/color")}) << "the reset itself, for the card's views";
    // The prefix ends in a slash, so /send/1/colorful fails the check if the reset reports it.
    for (const auto &[address, args] : reported) {
        if (address != QLatin1String("/assets/presets/reset")) {
            EXPECT_TRUE(address.startsWith(QLatin1String("/send/1/color/"))) << qPrintable(address);
        }
    }

    EXPECT_EQ(device.value("/send/1/color/hue"), OscArgs{0.0});
    EXPECT_FALSE(device.value("/send/1/color/unknown")) << "a value the device did not start with is forgotten";
    EXPECT_EQ(device.value("/send/1/colorful"), OscArgs{1}) << "beside the path, not under it";
    EXPECT_EQ(device.value("/send/2/color/hue"), OscArgs{10.0});

    // A reset without a path, or with a number in its place, must change and report nothing.
    watcher.arrivals.clear();
    send("/assets/presets/reset", {});
    send("/assets/presets/reset", {7});
    ASSERT_TRUE(watcher.roundTrip(device.port()));
    ASSERT_TRUE(controller.roundTrip(device.port()));
    EXPECT_TRUE(messagesAt(watcher).empty()) << "no path, no reset";
    EXPECT_EQ(device.value("/send/2/color/hue"), OscArgs{10.0});
}

TEST_F(SendOverlayValues, ConfigurationResetReportsItselfThenEveryRestoredValue)
{
    send("/send/3/text/region/2/string", {"hello"});
    send("/device/led_brightness", {80});
    ASSERT_TRUE(controller.roundTrip(device.port()));
    watcher.arrivals.clear();

    // The configuration reset takes no path: it covers every value the device has.
    send("/config/reset", {});
    ASSERT_TRUE(controller.roundTrip(device.port()));
    ASSERT_TRUE(watcher.roundTrip(device.port()));

    const std::vector<OscMessage> messages = messagesAt(watcher);
    ASSERT_FALSE(messages.empty());
    // The reset message itself comes before any restored value, so a listener learns of the reset
    // before the values arrive.
    EXPECT_EQ(messages.front().address, QStringLiteral("/config/reset"));
    const auto reported = lastReported(watcher);
    EXPECT_EQ(reported.at("/send/3/text/region/2/string"), OscArgs{""});
    // Changed values come back to their initial ones: 80 goes back to 50, and "hello" goes back to
    // an empty string.
    EXPECT_EQ(reported.at("/device/led_brightness"), OscArgs{50});
    // Also reported although never touched.
    EXPECT_EQ(reported.at("/send/1/shape/rotation"), OscArgs{180.0});
    // Fails at the first missing default, naming it.
    for (const DefaultParameter &p : defaultParameters()) // all of it arriving, however many
        ASSERT_TRUE(reported.contains(p.address)) << qPrintable(p.address);
}

// Card presets against the simulated device's preset store: names listed per card path, saves and
// loads with the device's status, and the fixed status for replies that never come or are too short.

#include "link/network.h"
#include "registry/card_presets.h"
#include "registry/osc_registry.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "nor_flash.h"
#include "support/device_link.h"
#include "support/fast_timing.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Members are built in the order they are declared: the registry first, then the network on it,
// then the presets on both.
class CardPresetsTest : public ::testing::Test {
protected:
    // A failed link ASSERT ends only this helper, and the calling test goes on.
    void connectTo(SimDevice &target) { ASSERT_TRUE(linkTo(net, target)); }

    OscRegistry registry;
    Network net{registry, fastLinkTiming()};
    CardPresets presets{net, registry};
};

} // namespace

TEST(CardPresetPath, AbsoluteAsIsRelativeBelowTheEnclosingSegments)
{
    const struct {
        const char *cardPath;
        QStringList segments;
        const char *expected;
    } cases[] = {
        {"shape", {"send/2"}, "/send/2/shape"},
        {"texture", {"send/1", "fx"}, "/send/1/fx/texture"},
        {"/mixer", {"send/2"}, "/mixer"},
        {"color", {}, "/color"},
    };
    // A relative card path is joined after the segments with slashes under a leading slash, so
    // 'texture' under send/1 and fx gives /send/1/fx/texture; an absolute path is kept as it is.
    for (const auto &c : cases)
        EXPECT_EQ(CardPresets::presetPath(c.cardPath, c.segments), c.expected) << c.cardPath;
}

TEST_F(CardPresetsTest, ListsOnlyThisCardsNamesAndSavesAndLoadsThem)
{
    SimDevice device;
    // This device gets a preset store on flash storage, unlike the device in the next test.
    installFlashServices(device, std::make_shared<NorFlash>());
    connectTo(device);

    EXPECT_EQ(runTask(presets.listNames("/send/1/shape")), QStringList{}) << "empty store";
    EXPECT_GE(runTask(presets.save("/send/1/shape", "Wide")), 0);
    EXPECT_GE(runTask(presets.save("/send/1/color", "Warm")), 0);
    EXPECT_GE(runTask(presets.save("/send/1/shape", "Narrow")), 0);

    // Names come back in the order they were saved, and only those saved under exactly this path.
    EXPECT_EQ(runTask(presets.listNames("/send/1/shape")), (QStringList{"Wide", "Narrow"}));
    EXPECT_EQ(runTask(presets.listNames("/send/1/color")), QStringList{"Warm"});
    EXPECT_EQ(runTask(presets.listNames("/send/1")), QStringList{}) << "paths match exactly, not by prefix";

    EXPECT_GE(runTask(presets.load("Narrow")), 0);
    EXPECT_EQ(runTask(presets.load("Nothing")), -2) << "the device's refusal is passed on";
    EXPECT_EQ(runTask(presets.save("send/1/shape", "Relative")), -1);
    // Once each task has ended, no listener is left on the save reply address.
    EXPECT_EQ(registry.param("/assets/presets/save")->listenerCount(), 0);
}

TEST_F(CardPresetsTest, SilenceAndShortRepliesGiveTheMissingStatus)
{
    SimDevice device; // no preset store: it answers none of the preset addresses
    connectTo(device);
    // A short timeout keeps each silent request to 40 ms.
    presets.setReplyTimeout(40ms);

    EXPECT_EQ(runTask(presets.save("/send/1/shape", "Wide")), CardPresets::kMissingReplyStatus);
    EXPECT_EQ(runTask(presets.load("Wide")), CardPresets::kMissingReplyStatus);
    EXPECT_EQ(runTask(presets.listNames("/send/1/shape")), QStringList{}) << "no count counts as 0";

    // Replies one argument short of the status, and an info entry too short to name a path.
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address, const OscArgs &args) {
        // Save and load are echoed back with their own arguments only, and count claims two
        // entries. Entry 0 is one argument shorter than entry 1 and is dropped, so only 'Kept' is
        // listed.
        if (address == "/assets/presets/save")
            device.report(address, args);
        else if (address == "/assets/presets/load")
            device.report(address, args);
        else if (address == "/assets/presets/count")
            device.report(address, {2});
        else if (address == "/assets/presets/info" && args.value(0).toInt() == 0)
            device.report(address, {0, 0, "Short", "/send/1/shape"});
        else if (address == "/assets/presets/info")
            device.report(address, {1, 1, "Kept", "/send/1/shape", 12});
    });
    // Echoes that carry no status count as no reply at all.
    EXPECT_EQ(runTask(presets.save("/send/1/shape", "Wide")), CardPresets::kMissingReplyStatus);
    EXPECT_EQ(runTask(presets.load("Wide")), CardPresets::kMissingReplyStatus);
    EXPECT_EQ(runTask(presets.listNames("/send/1/shape")), QStringList{"Kept"});
}

TEST_F(CardPresetsTest, ResetSendsThePath)
{
    SimDevice device;
    connectTo(device);
    QStringList seen;
    // Records the path argument of every reset the device receives.
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address, const OscArgs &args) {
        if (address == "/assets/presets/reset")
            seen << args.value(0).toString();
    });
    // reset is not run as a task, so the test waits until the device has received the message.
    presets.reset("/send/3/texture");
    ASSERT_TRUE(waitUntil([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen, QStringList{"/send/3/texture"});
}

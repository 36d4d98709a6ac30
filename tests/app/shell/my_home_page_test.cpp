// The main window end to end: discovery finds the in-process simulated device through a fake DNS-SD
// browser and the window follows the link - pages at full opacity while connected, dimmed under the
// cover while the device is silent, back without any input when it answers again.

#include "binding/osc_rotary_knob.h"
#include "discovery/delvo_discovery.h"
#include "discovery/disconnected_scrim.h"
#include "discovery/network_connection_section.h"
#include "link/network.h"
#include "link/osc_log_table.h"
#include "fake_platform.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"
#include "shell/my_home_page.h"
#include "shell/rail/neumorphic_nav_rail.h"
#include "shell/rail/rail_destination.h"
#include "sim_device.h"
#include "support/fast_timing.h"
#include "test_support.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The product's durations divided by ten, so they keep their proportions: discovery waits 4 s for an
// answer and retries every 1.5 s, and the link gives a silent device more than 10 s, longer than a
// wait. Shrunk out of proportion (a link dropping before discovery stops waiting, retries far
// more often than waits end), a window busy painting under the sanitizers loses the device's
// answer again and again.
DiscoveryTiming shrunkDiscovery()
{
    DiscoveryTiming t;
    t.searchTimeout = 800ms;
    t.retryInterval = 150ms;
    t.connectWait = 400ms;
    return t;
}

LinkTiming shrunkLink()
{
    LinkTiming t = fastLinkTiming();
    t.probeInterval = 100ms;
    t.keepAliveInterval = 300ms;
    t.watchdogInterval = 100ms;
    t.silenceUnit = 100ms;
    return t;
}

void saveShot(QWidget &window, const char *name)
{
    QDir().mkpath(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots"));
    EXPECT_TRUE(window.grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/%1.png").arg(QLatin1String(name))));
}

class HomePageTest : public ::testing::Test {
protected:
    HomePageTest()
    {
        EXPECT_TRUE(device.start());
    }

    FakeDnsSdBrowser &browser() { return static_cast<FakeDnsSdBrowser &>(*context.platform().dnsSd); }
    Network &network() { return context.network(); }
    DelvoDiscovery &discovery() { return *context.discovery(); }

    void announce()
    {
        browser().setServices({{"DELVO Sim", "delvo-sim.local.", device.port(), {"127.0.0.1"}}});
    }

    std::unique_ptr<MyHomePage> open()
    {
        context.startDiscovery(shrunkDiscovery(), QStringLiteral("delvo-test.invalid"));
        auto window = std::make_unique<MyHomePage>(context);
        window->show();
        return window;
    }

    SimDevice device;
    OscRegistry registry;
    AppContext context{registry, std::make_unique<Network>(registry, shrunkLink()), fakePlatformServices()};
};

} // namespace

TEST_F(HomePageTest, FindsTheDeviceDimsWhileItIsSilentAndRecoversByItself)
{
    announce();
    auto window = open();
    ASSERT_TRUE(waitUntil([&] { return network().isConnected() && window->contentOpacity() == 1.0; }));
    EXPECT_FALSE(window->isCovered());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<NetworkConnectionSection *>()->field()->text() == "delvo-sim.local"; }))
        << "the address field names the device found";
    saveShot(*window, "home_connected");

    device.setSilent(true);
    ASSERT_TRUE(waitUntil([&] { return window->isCovered() && window->contentOpacity() <= 0.41; }));
    EXPECT_EQ(window->scrim()->view(), DisconnectedScrim::View::searching);
    saveShot(*window, "home_searching");

    device.setSilent(false);
    ASSERT_TRUE(waitUntil([&] { return network().isConnected() && !window->isCovered() && window->contentOpacity() == 1.0; }));
}

TEST_F(HomePageTest, CoverShowsTheGuideAfterTheSearchTimesOutAndThePickerForSeveralDevices)
{
    auto window = open();
    ASSERT_TRUE(waitUntil([&] { return discovery().phase() == DiscoveryPhase::timedOut; }));
    ASSERT_TRUE(waitUntil([&] { return window->scrim()->view() == DisconnectedScrim::View::guide; }));
    spin(300ms); // the views' cross-fade, for the screenshot only
    saveShot(*window, "home_guide");

    SimDevice other;
    ASSERT_TRUE(other.start());
    browser().setServices({{"DELVO A", "delvo-a.local.", device.port(), {"127.0.0.1"}},
                           {"DELVO B", "delvo-b.local.", other.port(), {"127.0.0.1"}}});
    ASSERT_TRUE(waitUntil([&] { return window->scrim()->view() == DisconnectedScrim::View::picker; }));
    spin(300ms); // the views' cross-fade, for the screenshot only
    saveShot(*window, "home_picker");
}

TEST_F(HomePageTest, DemoModeLiftsTheCoverAndTheBannerEndsIt)
{
    auto window = open();
    ASSERT_TRUE(waitUntil([&] { return window->isCovered(); }));
    discovery().enterDemoMode();
    EXPECT_FALSE(window->isCovered()) << "at once";
    ASSERT_TRUE(waitUntil([&] { return window->contentOpacity() == 1.0; }));
    saveShot(*window, "home_demo");
    discovery().exitDemoMode();
    EXPECT_TRUE(window->isCovered());
}

TEST_F(HomePageTest, RailSelectsKeptAlivePagesAndNarrowsBelow1000Pixels)
{
    announce();
    auto window = open();
    EXPECT_EQ(window->size(), QSize(1200, 800));
    window->resize(800, 600);
    EXPECT_EQ(window->size(), QSize(1200, 800)) << "the minimum size holds";
    EXPECT_EQ(window->rail()->width(), NeumorphicNavRail::kExtendedWidth);

    QWidget *send2 = window->page(MyHomePage::send2);
    QTest::mouseClick(window->rail()->destination(MyHomePage::send2), Qt::LeftButton);
    EXPECT_EQ(window->selectedPage(), MyHomePage::send2);
    EXPECT_TRUE(send2->isVisible());
    QTest::mouseClick(window->rail()->destination(MyHomePage::mixer), Qt::LeftButton);
    EXPECT_FALSE(send2->isVisible());
    QTest::mouseClick(window->rail()->destination(MyHomePage::send2), Qt::LeftButton);
    EXPECT_EQ(window->page(MyHomePage::send2), send2) << "pages are built once";

    window->setMinimumSize(0, 0);
    window->resize(900, 700);
    EXPECT_EQ(window->rail()->width(), NeumorphicNavRail::kCompactWidth);
    window->resize(1200, 800);
    EXPECT_EQ(window->rail()->width(), NeumorphicNavRail::kExtendedWidth);
}

// Pages are built before the window holds them; their controls must still find the link and follow
// the device while hidden, or a page first opened later shows stale values for good.
TEST_F(HomePageTest, ControlsOfAPageNotYetShownFollowTheDevice)
{
    announce();
    auto window = open();
    ASSERT_TRUE(waitUntil([&] { return network().isConnected(); }));
    const QString address = QStringLiteral("/send/3/color/brightness");
    OscRotaryKnob *knob = nullptr;
    for (OscRotaryKnob *k : window->page(MyHomePage::send3)->findChildren<OscRotaryKnob *>()) {
        if (k->binding().oscAddress() == address)
            knob = k;
    }
    ASSERT_NE(knob, nullptr) << "bound while its page was hidden";
    device.report(address, {0.8});
    EXPECT_TRUE(waitUntil([&] { return std::abs(knob->value() - 0.8) < 1e-6; }));
    QTest::mouseClick(window->rail()->destination(MyHomePage::send3), Qt::LeftButton);
    EXPECT_NEAR(knob->value(), 0.8, 1e-6);
}

TEST(HomePageNames, PagesAreFoundByTheirRailLabels)
{
    EXPECT_EQ(MyHomePage::pageIndexByName("System"), MyHomePage::system);
    EXPECT_EQ(MyHomePage::pageIndexByName("send 2"), MyHomePage::send2);
    EXPECT_EQ(MyHomePage::pageIndexByName("SEND3"), MyHomePage::send3);
    EXPECT_EQ(MyHomePage::pageIndexByName("osc-log"), MyHomePage::oscLog);
    EXPECT_EQ(MyHomePage::pageIndexByName("7"), MyHomePage::files);
    EXPECT_EQ(MyHomePage::pageIndexByName("9"), -1);
    EXPECT_EQ(MyHomePage::pageIndexByName("nowhere"), -1);
}

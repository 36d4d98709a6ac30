// Discovery over real sockets: the devices are simulated DELVOs on loopback, announced through a fake
// DNS-SD browser; durations are shrunk so the 8 s search time-out and 1.5 s retries take milliseconds.

#include "discovery/delvo_discovery.h"
#include "link/network.h"
#include "fake_platform.h"
#include "platform/preference_store.h"
#include "registry/osc_registry.h"
#include "sim_device.h"
#include "support/fast_timing.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

DiscoveryTiming fastDiscoveryTiming()
{
    DiscoveryTiming t;
    t.searchTimeout = 400ms;
    t.retryInterval = 50ms;
    t.connectWait = 300ms;
    return t;
}

// Host names never resolve; the test reads which names the link asked for.
class RecordingResolver : public HostResolver {
public:
    QCoro::Task<QList<QHostAddress>> lookup(QString host, QAbstractSocket::NetworkLayerProtocol family,
                                            std::chrono::milliseconds) override
    {
        if (family == QAbstractSocket::IPv4Protocol)
            asked.append(host);
        co_return QList<QHostAddress>{};
    }
    QStringList asked;
};

DnsSdService service(const QString &name, quint16 port, QStringList addresses = {QStringLiteral("127.0.0.1")})
{
    return {name, name.toLower().replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".local."), port,
            std::move(addresses)};
}

QString loopback(quint16 port)
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

class DiscoveryTest : public ::testing::Test {
protected:
    explicit DiscoveryTest(LinkTiming linkTiming = fastLinkTiming()) : net(registry, linkTiming, resolver)
    {
        EXPECT_TRUE(deviceA.start());
        EXPECT_TRUE(deviceB.start());
    }
    ~DiscoveryTest() override { discovery.reset(); }

    void start() { discovery = std::make_unique<DelvoDiscovery>(net, browser, prefs, fastDiscoveryTiming(), "default-host"); }
    bool connectedTo(const SimDevice &device) const
    {
        return net.isConnected() && net.devicePort() == device.port();
    }

    SimDevice deviceA;
    SimDevice deviceB;
    OscRegistry registry;
    std::shared_ptr<RecordingResolver> resolver = std::make_shared<RecordingResolver>();
    Network net;
    FakeDnsSdBrowser browser;
    MemoryPreferenceStore prefs;
    std::unique_ptr<DelvoDiscovery> discovery;
};

} // namespace

TEST_F(DiscoveryTest, ConnectsToTheOnlyDeviceAndRemembersIt)
{
    browser.setServices({service("DELVO A", deviceA.port())});
    start();
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceA) && !discovery->isConnecting(); }));
    EXPECT_EQ(browser.lastServiceType(), "_delvo._udp");
    EXPECT_EQ(discovery->recents(), QStringList{loopback(deviceA.port())});
    EXPECT_EQ(prefs.stringList(kRecentEndpointsKey), QStringList{loopback(deviceA.port())});
    EXPECT_EQ(discovery->connectedLabel(), "delvo-a.local");
    EXPECT_FALSE(discovery->needsPicker());
}

TEST_F(DiscoveryTest, ARecentEndpointChoosesAmongSeveralDevices)
{
    prefs.setStringList(kRecentEndpointsKey, {QStringLiteral("[unparsable"), loopback(deviceB.port())});
    browser.setServices({service("DELVO A", deviceA.port()), service("DELVO B", deviceB.port())});
    start();
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceB); }));
    EXPECT_FALSE(discovery->needsPicker());
}

TEST_F(DiscoveryTest, SeveralUnknownDevicesWaitForTheUserToPick)
{
    browser.setServices({service("DELVO A", deviceA.port()), service("DELVO B", deviceB.port())});
    start();
    ASSERT_TRUE(waitUntil([&] { return discovery->needsPicker(); }));
    spin(3 * fastDiscoveryTiming().retryInterval); // retry ticks, none of which may pick for the user
    EXPECT_TRUE(discovery->needsPicker());
    EXPECT_FALSE(net.deviceAddress()) << "nothing may be attempted without a choice";

    discovery->connectTo(QStringLiteral("127.0.0.1"), deviceB.port());
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceB) && !discovery->isConnecting(); }));
    EXPECT_FALSE(discovery->needsPicker());
    EXPECT_EQ(discovery->recents(), QStringList{loopback(deviceB.port())});
}

TEST_F(DiscoveryTest, WithNothingAnnouncedRetriesTheRecentThenAlsoTheDefaultHost)
{
    prefs.setStringList(kRecentEndpointsKey, {QStringLiteral("recent-host:9010")});
    qsizetype defaultAskedWhenTimedOut = -1;
    start();
    QObject::connect(discovery.get(), &DelvoDiscovery::changed, [&] {
        if (discovery->phase() == DiscoveryPhase::timedOut && defaultAskedWhenTimedOut < 0)
            defaultAskedWhenTimedOut = resolver->asked.count("default-host");
    });
    ASSERT_TRUE(waitUntil([&] { return resolver->asked.count("recent-host") >= 3; })) << "retried every tick";
    ASSERT_TRUE(waitUntil([&] { return resolver->asked.count("default-host") >= 2; }));
    EXPECT_EQ(defaultAskedWhenTimedOut, 0) << "the default host waits for the search to time out";
    EXPECT_EQ(discovery->phase(), DiscoveryPhase::timedOut);
    EXPECT_EQ(discovery->recents(), QStringList{"recent-host:9010"}) << "failed attempts are not remembered";
}

TEST_F(DiscoveryTest, KeepsTheFiveMostRecentEndpointsMostRecentFirst)
{
    const QString mine = loopback(deviceA.port());
    const struct {
        QStringList before;
        QStringList after;
    } cases[] = {
        {{"a", "b", "c", "d", "e"}, {mine, "a", "b", "c", "d"}},
        {{"a", "b", mine, "d", "e"}, {mine, "a", "b", "d", "e"}},
    };
    for (const auto &c : cases) {
        discovery.reset();
        net.disconnect();
        prefs.setStringList(kRecentEndpointsKey, c.before);
        browser.setServices({service("DELVO A", deviceA.port())});
        start();
        ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceA) && !discovery->isConnecting(); }));
        EXPECT_EQ(discovery->recents(), c.after);
        EXPECT_EQ(prefs.stringList(kRecentEndpointsKey), c.after);
    }
}

TEST_F(DiscoveryTest, ServicesBecomeDevicesByTheirIpv4AddressWithoutDuplicates)
{
    browser.setServices({
        {"unresolved", "unresolved.local.", std::nullopt, {"10.0.0.9"}},
        {"Dual", "dual.local.", 9000, {"fe80::1", "192.168.1.20"}},
        {"Dual again", "dual-2.local.", 9000, {"192.168.1.20"}},
        {"By name", "delvo-b.local.", 9001, {}},
        {"Nameless", "", 9002, {"::1"}},
        {"No address", "", 9003, {}},
    });
    start();
    const QList<NetworkAddress> expected{
        {"192.168.1.20", 9000, QString("dual.local")},
        {"delvo-b.local", 9001, QString("delvo-b.local")},
        {"::1", 9002, QString("Nameless")},
    };
    waitUntil([&] { return discovery->devices() == expected; });
    EXPECT_EQ(discovery->devices(), expected);
    EXPECT_TRUE(discovery->needsPicker());
}

TEST_F(DiscoveryTest, DemoModeStopsSearchingAndLeavingItStartsAgain)
{
    start();
    ASSERT_TRUE(waitUntil([&] { return browser.browsesRunning() == 1; }));
    discovery->enterDemoMode();
    EXPECT_EQ(browser.browsesRunning(), 0);
    browser.setServices({service("DELVO A", deviceA.port())});
    // Past the search time-out and several retry ticks, any of which would attempt or time out.
    spin(fastDiscoveryTiming().searchTimeout + 2 * fastDiscoveryTiming().retryInterval);
    EXPECT_FALSE(net.deviceAddress()) << "no attempt in demo mode";
    EXPECT_FALSE(discovery->needsPicker());
    EXPECT_EQ(discovery->phase(), DiscoveryPhase::searching) << "the search time-out is stopped";

    discovery->exitDemoMode();
    EXPECT_EQ(browser.browsesRunning(), 1);
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceA); }));
}

TEST_F(DiscoveryTest, ALostDeviceIsSearchedForAndReconnectedWhenItAnswersAgain)
{
    browser.setServices({service("DELVO A", deviceA.port())});
    start();
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceA); }));

    deviceA.setSilent(true);
    ASSERT_TRUE(waitUntil([&] { return !net.isConnected(); }));
    EXPECT_EQ(discovery->phase(), DiscoveryPhase::searching);
    ASSERT_TRUE(waitUntil([&] { return discovery->phase() == DiscoveryPhase::timedOut; }));

    deviceA.setSilent(false);
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceA); })) << "no input needed";
    EXPECT_EQ(discovery->connectedLabel(), "delvo-a.local");
}

TEST_F(DiscoveryTest, ABrowseThatCannotStartIsTriedAgain)
{
    browser.setAvailable(false);
    start();
    ASSERT_TRUE(waitUntil([&] { return browser.browsesAsked() >= 2; })) << "asked again after a failure";
    EXPECT_EQ(browser.browsesStarted(), 0);
    browser.setAvailable(true);
    browser.setServices({service("DELVO A", deviceA.port())});
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceA); }));
}

// A link that waits a second for a silent device, longer than discovery's own attempts.
class PatientLinkDiscoveryTest : public DiscoveryTest {
protected:
    PatientLinkDiscoveryTest() : DiscoveryTest(patientTiming()) {}
    static LinkTiming patientTiming()
    {
        LinkTiming t = fastLinkTiming();
        t.silenceUnit = 100ms;
        return t;
    }
};

TEST_F(PatientLinkDiscoveryTest, RetriesLeaveAConnectionTheUserStartedAlone)
{
    prefs.setStringList(kRecentEndpointsKey, {loopback(deviceA.port())});
    deviceB.setSilent(true);
    start();
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceA); }));
    net.disconnect();
    runTask(net.connect(QStringLiteral("127.0.0.1"), deviceB.port())); // as the address field does
    // Retry ticks after discovery's own attempt (discovery's, to device A) has given up.
    spin(fastDiscoveryTiming().connectWait + 8 * fastDiscoveryTiming().retryInterval);
    EXPECT_EQ(net.devicePort(), deviceB.port()) << "the user's attempt was replaced";
    deviceB.setSilent(false);
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceB); }));
}

// A device that answers later than one attempt waits (a busy device, a slow network) must still
// be reached: the next attempt to it waits again on the socket already bound, where binding anew
// would throw the answer on its way away and start the handshake over, every time.
TEST_F(PatientLinkDiscoveryTest, ADeviceAnsweringLaterThanOneWaitIsReachedOnTheSameSocket)
{
    DiscoveryTiming timing;
    timing.retryInterval = 150ms; // the product's 1.5 s retry : 4 s wait
    timing.connectWait = 400ms;
    SimFaults slow;
    slow.delayMs = 600; // longer than a wait, shorter than the link's patience
    deviceA.setFaults(slow);
    int handshakes = 0;
    QObject::connect(&deviceA, &SimDevice::messageReceived, [&](const QString &address, const OscArgs &) {
        if (address == "/sync")
            ++handshakes;
    });
    browser.setServices({service("DELVO A", deviceA.port())});
    discovery = std::make_unique<DelvoDiscovery>(net, browser, prefs, timing, "default-host");
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceA) && !discovery->isConnecting(); }));
    EXPECT_EQ(handshakes, 1) << "one socket, one handshake";
    EXPECT_EQ(discovery->recents(), QStringList{loopback(deviceA.port())});
    EXPECT_EQ(discovery->connectedLabel(), "delvo-a.local");
}

// The user connects to B by hand (the address field drops the link, then connects) while the drop
// has sent discovery after A again. B's answer is not discovery's success: A must be neither named
// while connected to B nor put back at the front of the recents for the next launch.
TEST_F(DiscoveryTest, AConnectByHandIsNotTakenForTheAttemptItReplaced)
{
    browser.setServices({service("DELVO A", deviceA.port())});
    start();
    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceA) && !discovery->isConnecting(); }));

    net.disconnect();
    ASSERT_TRUE(discovery->isConnecting()) << "the drop starts an attempt to A";
    runTask(net.connect(QStringLiteral("127.0.0.1"), deviceB.port()));
    const QStringList rememberedByTheField{loopback(deviceB.port()), loopback(deviceA.port())};
    prefs.setStringList(kRecentEndpointsKey, rememberedByTheField);

    ASSERT_TRUE(waitUntil([&] { return connectedTo(deviceB) && !discovery->isConnecting(); }));
    EXPECT_EQ(discovery->connectedLabel(), std::nullopt) << "not A's name while connected to B";
    EXPECT_EQ(prefs.stringList(kRecentEndpointsKey), rememberedByTheField);
}

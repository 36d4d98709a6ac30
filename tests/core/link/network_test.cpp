// The link over real UDP sockets on loopback. A RawPeer plays the device where exact datagrams and
// their timing matter; the simulated device plays it where behaviour matters.

#include "link/network.h"
#include "link/osc_log_sink.h"
#include "registry/osc_registry.h"
#include "sim_device.h"
#include "support/collecting_log.h"
#include "support/console.h"
#include "support/delvo_error.h"
#include "support/device_link.h"
#include "support/fast_timing.h"
#include "support/one_shot.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class LinkTest : public ::testing::Test {
protected:
    // Connects to the peer and answers the probe, leaving the link connected and the pacing window
    // untouched (the handshake bypasses the queue).
    void connectAcknowledged()
    {
        runTask(net.connect("127.0.0.1", peer.port()));
        ASSERT_TRUE(waitUntil([&] { return !peer.to("/sync").empty(); }));
        peer.reply("/ack");
        ASSERT_TRUE(waitUntil([&] { return net.isConnected(); }));
        peer.arrivals.clear();
    }

    // Returns once the peer has an "/ack" probe or keep-alive the link sent at least `span` after
    // this call: the link's loop ran that long, so whatever it would have sent in that time (its
    // socket keeps datagram order) has arrived already.
    void waitUntilTheLinkHasRunFor(std::chrono::milliseconds span)
    {
        const qint64 until = peer.nowMs() + span.count();
        ASSERT_TRUE(waitUntil([&] {
            const auto acks = peer.to("/ack");
            return !acks.empty() && acks.back().atMs >= until;
        }));
    }
    // One pacing window and a margin: a message waiting in the queue has left by then.
    void waitPastAPacingWindow() { waitUntilTheLinkHasRunFor(2 * timing.flushInterval); }

    // Returns once a datagram the peer sends now has been dispatched: everything the peer sent
    // before it has been handled by then.
    void waitForALaterDatagram()
    {
        if (!registry.param("/later"))
            registry.registerAddress("/later");
        const OscArgs mark{++_laterMarks};
        peer.reply("/later", mark);
        ASSERT_TRUE(waitUntil([&] { return registry.param("/later")->value == mark; }));
    }

    const LinkTiming timing = fastLinkTiming();
    OscRegistry registry;
    RawPeer peer;
    Network net{registry, timing};

private:
    int _laterMarks = 0;
};

// A resolver the test answers by hand, to hold a connect inside its name look-up.
class HeldResolver : public HostResolver {
public:
    QCoro::Task<QList<QHostAddress>> lookup(QString, QAbstractSocket::NetworkLayerProtocol family,
                                            std::chrono::milliseconds) override
    {
        ++lookups;
        co_await release.wait(-1ms);
        co_return family == QAbstractSocket::IPv4Protocol ? answer : QList<QHostAddress>{};
    }
    OneShot release;
    QList<QHostAddress> answer;
    int lookups = 0;
};


} // namespace

TEST_F(LinkTest, HandshakeNormalisesHostAndKeepsTheLinkAlive)
{
    runTask(net.connect("  127.0.0.1.. ", peer.port()));
    ASSERT_TRUE(waitUntil([&] { return peer.to("/ack").size() >= 2; })) << "probe repeats until answered";
    EXPECT_EQ(peer.arrivals.front().bytes, hexBytes("2F73796E 63000000 2C000000")) << "/sync goes first";
    EXPECT_EQ(peer.to("/ack").front().bytes, hexBytes("2F61636B 00000000 2C000000"));
    EXPECT_FALSE(net.isConnected());

    peer.reply("/ack");
    ASSERT_TRUE(waitUntil([&] { return net.isConnected(); }));
    // Answering every keep-alive, as the device does, so that late timers on a loaded machine
    // cannot make the link call the peer silent before three keep-alives went out.
    size_t answered = peer.to("/ack").size();
    const size_t before = answered;
    ASSERT_TRUE(waitUntil([&] {
        for (const size_t now = peer.to("/ack").size(); answered < now; ++answered)
            peer.reply("/ack");
        return answered >= before + 3 && net.isConnected();
    })) << "keep-alive continues";
}

TEST_F(LinkTest, OnlyHandshakeTrafficPassesBeforeTheFirstAnswer)
{
    runTask(net.connect("127.0.0.1", peer.port()));
    EXPECT_FALSE(net.sendOscMessage("/send/1/gain", {1}));
    EXPECT_TRUE(net.sendOscMessage("/ack"));
    waitPastAPacingWindow();
    EXPECT_TRUE(peer.to("/send/1/gain").empty());
}

TEST_F(LinkTest, NeverSendsToAnAddressEndingInLutY)
{
    connectAcknowledged();
    EXPECT_FALSE(net.sendOscMessage("/send/1/color/lut/Y", {0.5}));
    EXPECT_FALSE(net.sendOscMessage("/lut//Y/", {0.5}));
    EXPECT_TRUE(net.sendOscMessage("/send/1/color/lut/Y/x", {0.5}));
    ASSERT_TRUE(waitUntil([&] { return !peer.payload().empty(); }));
    waitPastAPacingWindow();
    ASSERT_EQ(peer.payload().size(), 1u);
    EXPECT_EQ(peer.payload()[0].addresses(), QStringList{"/send/1/color/lut/Y/x"});
}

TEST_F(LinkTest, SecondSendWithinTheWindowWaitsForIt)
{
    connectAcknowledged();
    ASSERT_TRUE(net.sendOscMessage("/a", {1}));
    ASSERT_TRUE(waitUntil([&] { return !peer.payload().empty(); })) << "the first leaves at once";
    ASSERT_TRUE(net.sendOscMessage("/b", {2}));
    ASSERT_TRUE(waitUntil([&] { return peer.payload().size() >= 2; }));
    const auto first = peer.payload()[0];
    const auto second = peer.payload()[1];
    EXPECT_FALSE(first.isBundle());
    EXPECT_FALSE(second.isBundle()) << "a queue of one leaves as a bare message";
    EXPECT_EQ(second.addresses(), QStringList{"/b"});
    EXPECT_GE(second.atMs - first.atMs, 30) << "the queue is flushed 33 ms after the previous flush";
}

TEST_F(LinkTest, QueuedMessagesLeaveAsBundlesOfAtMost1400Bytes)
{
    connectAcknowledged();
    ASSERT_TRUE(net.sendOscMessage("/opening", {0})); // flushes at once and opens a window
    QList<QByteArray> encoded;
    for (int i = 0; i < 50; ++i) {
        // 28 characters of address (32 bytes padded) + ",i" (4) + int (4) = 40 bytes
        const QString address = QStringLiteral("/queued/%1").arg(i, 20, 10, QLatin1Char('0'));
        ASSERT_EQ(address.size(), 28);
        encoded << osc::encodeMessage(address, OscArgs{i});
        ASSERT_EQ(encoded.back().size(), 40);
        ASSERT_TRUE(net.sendOscMessage(address, {i}));
    }
    EXPECT_EQ(Network::bundleSizes(encoded, 1400), (std::vector<int>{31, 19}));
    ASSERT_TRUE(waitUntil([&] { return peer.payload().size() >= 3; }));
    waitPastAPacingWindow();
    const auto sent = peer.payload();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[1].isBundle());
    EXPECT_EQ(sent[1].addresses().size(), 31);
    EXPECT_EQ(sent[1].bytes.size(), 16 + 31 * 44);
    EXPECT_EQ(sent[2].addresses().size(), 19);
    EXPECT_EQ(sent[2].addresses().back(), QStringLiteral("/queued/%1").arg(49, 20, 10, QLatin1Char('0')));
}

// Messages sent together (the three channels of a linked curve) must reach the device in one
// datagram after a quiet window, and otherwise join whatever waits, without overtaking it.
TEST_F(LinkTest, MessagesSentTogetherLeaveInOneFlushBehindWhatWaits)
{
    EXPECT_FALSE(net.sendOscMessages({{"/r", {1}}})) << "not connected";
    connectAcknowledged();
    ASSERT_TRUE(net.sendOscMessages({{"/r", {1}}, {"/g", {2}}, {"/b", {3}}}));
    ASSERT_TRUE(waitUntil([&] { return !peer.payload().empty(); })) << "a quiet window: at once";
    ASSERT_TRUE(net.sendOscMessage("/between", {0}));
    ASSERT_TRUE(net.sendOscMessages({{"/r", {4}}, {"/send/1/color/lut/Y", {5}}, {"/b", {6}}}));
    ASSERT_TRUE(waitUntil([&] { return peer.payload().size() >= 2; }));
    waitPastAPacingWindow();
    const auto sent = peer.payload();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].isBundle());
    EXPECT_EQ(sent[0].addresses(), (QStringList{"/r", "/g", "/b"}));
    EXPECT_EQ(sent[1].addresses(), (QStringList{"/between", "/r", "/b"})) << "the master curve never leaves";
    EXPECT_GE(sent[1].atMs - sent[0].atMs, 30) << "the second group waited for the window";
}

TEST(LinkBundling, OversizedMessageTravelsAloneAndSingleGroupsStayBundles)
{
    const QList<QByteArray> messages{QByteArray(2000, 'x'), QByteArray(100, 'y'), QByteArray(1300, 'z')};
    EXPECT_EQ(Network::bundleSizes(messages, 1400), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(Network::bundleSizes({}, 1400).empty());
}

TEST_F(LinkTest, BlobsFirmwareAndImmediateRequestsBypassTheQueue)
{
    connectAcknowledged();
    ASSERT_TRUE(net.sendOscMessage("/opening", {0}));
    ASSERT_TRUE(net.sendOscMessage("/queued", {1}));
    ASSERT_TRUE(net.sendOscMessage("/blob", {QByteArray("abc")}));
    ASSERT_TRUE(net.sendOscMessage("/firmware/begin", {10}));
    ASSERT_TRUE(net.sendOscMessage("/query", {}, SendOptions{.immediate = true}));
    ASSERT_TRUE(waitUntil([&] { return peer.payload().size() >= 5; }));
    QStringList order;
    for (const auto &a : peer.payload())
        order << a.addresses();
    EXPECT_EQ(order, (QStringList{"/opening", "/blob", "/firmware/begin", "/query", "/queued"}));
}

TEST_F(LinkTest, ReceivedBundleAcknowledgesAndDispatchesButSkipsNestedBundles)
{
    runTask(net.connect("127.0.0.1", peer.port()));
    ASSERT_TRUE(waitUntil([&] { return !peer.arrivals.empty(); }));
    QStringList dispatched;
    for (const char *a : {"/p1", "/p2", "/nested"}) {
        registry.registerAddress(a);
        registry.registerListener(a, OscListener(this, a, [&dispatched, a](const OscArgs &) { dispatched << a; }));
    }
    const QByteArray nested = osc::encodeBundle(std::vector<QByteArray>{osc::encodeMessage(u"/nested", OscArgs{1})});
    peer.send(osc::encodeBundle(std::vector<QByteArray>{osc::encodeMessage(u"/ack", {}), osc::encodeMessage(u"/p1", OscArgs{1}),
                                                        nested, osc::encodeMessage(u"/p2", OscArgs{2.5})}));
    ASSERT_TRUE(waitUntil([&] { return net.isConnected() && dispatched.size() == 2; }));
    waitForALaterDatagram();
    EXPECT_EQ(dispatched, (QStringList{"/p1", "/p2"}));
    EXPECT_EQ(registry.param("/p2")->value, OscArgs{2.5});
}

TEST_F(LinkTest, BadDatagramsAreDroppedAndTheLinkStaysUp)
{
    connectAcknowledged();
    QStringList console;
    ConsoleCapture capture([&](const QString &line) { console << line; });
    registry.registerAddress("/ok");
    peer.send(hexBytes("2F780000 2C680000 0000000000000001")); // tag h
    peer.send(QByteArray("garbage"));
    // A bundle whose second element fails and whose third claims more bytes than there are.
    QByteArray bundle = osc::encodeBundle(std::vector<QByteArray>{osc::encodeMessage(u"/ok", OscArgs{1}), QByteArray("\x01\x02\x03\x04", 4)});
    bundle += hexBytes("00000100 2F6F6B00");
    peer.send(bundle);
    ASSERT_TRUE(waitUntil([&] { return registry.param("/ok")->value == OscArgs{1}; }));
    waitForALaterDatagram();
    EXPECT_TRUE(net.isConnected());
    EXPECT_TRUE(console.filter("Unsupported codec typeTag: h").size() == 1) << console.join('\n').toStdString();
    EXPECT_TRUE(console.filter("Error parsing packet (").size() == 2);
    EXPECT_TRUE(console.filter("Bundle element parse error: ").size() == 1);
}

// Whatever a listener throws, a std::exception or not, must stop at its datagram: escaping into the
// event loop would end the program. In a bundle it costs only its own element.
TEST_F(LinkTest, ListenerErrorsOfAnyKindArePrintedAndTheSocketKeepsListening)
{
    connectAcknowledged();
    QStringList console;
    ConsoleCapture capture([&](const QString &line) { console << line; });
    registry.registerAddress("/boom");
    registry.registerListener("/boom", OscListener(this, "throw", [](const OscArgs &args) {
        if (args.value(0) == OscValue(1))
            throw DelvoError("listener failed");
        throw 42;
    }));
    registry.registerAddress("/after");
    peer.reply("/boom", {1});
    peer.reply("/boom", {2});
    peer.send(osc::encodeBundle(std::vector<QByteArray>{osc::encodeMessage(u"/boom", OscArgs{2}),
                                                        osc::encodeMessage(u"/after", OscArgs{3})}));
    ASSERT_TRUE(waitUntil([&] { return registry.param("/after")->value == OscArgs{3}; }));
    EXPECT_EQ(console.filter("Error parsing packet (listener failed)").size(), 1);
    EXPECT_EQ(console.filter("Error parsing packet (unknown error)").size(), 1);
    EXPECT_EQ(console.filter("Bundle element parse error: unknown error").size(), 1);
    EXPECT_TRUE(net.isConnected());
}

// The controller writes text one byte per UTF-16 unit, so a device echoes an accented label as
// bytes that are not UTF-8; they must arrive as the text that was sent, not be dropped.
TEST_F(LinkTest, TextThatIsNotUtf8IsReadOneCharacterPerByte)
{
    connectAcknowledged();
    const QString address = QString::fromUtf8("/label/\u00e9t\u00e9");
    registry.registerAddress(address);
    registry.registerAddress("/text");
    peer.send(hexBytes("2F746578 74000000 2C730000 68656C6C 6F2077F6 726C6400")); // "hello w\xF6rld"
    peer.send(hexBytes("2F6C6162 656C2FE9 74E90000 2C730000 E9000000")); // "/label/\xE9t\xE9" "\xE9"
    ASSERT_TRUE(waitUntil([&] { return !registry.param(address)->value.isEmpty(); }));
    EXPECT_EQ(registry.param("/text")->value, OscArgs{QString::fromUtf8("hello w\u00f6rld")});
    EXPECT_EQ(registry.param(address)->value, OscArgs{QString::fromUtf8("\u00e9")});
}

TEST_F(LinkTest, FloodIsHandledInPassesOf64)
{
    connectAcknowledged();
    std::vector<int> passes;
    QObject::connect(&net, &Network::receivePassFinished, [&](int n) { passes.push_back(n); });
    registry.registerAddress("/n");
    int seen = 0;
    registry.registerListener("/n", OscListener(this, "count", [&](const OscArgs &) { ++seen; }));
    for (int i = 0; i < 200; ++i) // sent while the loop is busy here, so all 200 wait in the socket
        peer.reply("/n", {i});
    ASSERT_TRUE(waitUntil([&] { return seen == 200; }));
    EXPECT_EQ(passes, (std::vector<int>{64, 64, 64, 8}));
}

TEST_F(LinkTest, DatagramFromAnotherSourceIsDiscarded)
{
    connectAcknowledged();
    registry.registerAddress("/p");
    QList<OscArgs> heard;
    registry.registerListener("/p", OscListener(this, "p", [&heard](const OscArgs &args) { heard << args; }));
    RawPeer stranger(QHostAddress("127.0.0.2"));
    stranger.sendTo(osc::encodeMessage(u"/p", OscArgs{666}), net.localPort());
    peer.reply("/p", {1}); // after the stranger's datagram, which waits on the socket already
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    waitForALaterDatagram();
    EXPECT_EQ(heard, QList<OscArgs>{OscArgs{1}});
}

TEST_F(LinkTest, SilentDeviceIsDroppedAfterMoreThanTenWholeUnits)
{
    connectAcknowledged();
    QSignalSpy changes(&net, &Network::changed);
    QElapsedTimer silence;
    silence.start();
    ASSERT_TRUE(waitUntil([&] { return !net.isConnected(); }));
    EXPECT_GE(silence.elapsed(), 200) << "more than 10 units of 20 ms";
    EXPECT_EQ(net.localPort(), 0);
    EXPECT_FALSE(net.deviceAddress());
}

// One event loop serves the device's socket, the timers and the screens. When it is busy (a window
// being built and painted) past the silence limit right after the device answered, the watchdog
// runs before the link's socket is read; it must count the answer waiting there instead of calling
// the device silent and throwing the answer away with the socket.
TEST(LinkWatchdog, CountsAnAnswerWaitingOnTheSocketAfterTheLoopWasBusy)
{
    SimDevice device;
    ASSERT_TRUE(device.start());
    QObject::connect(&device, &SimDevice::messageReceived, [](const QString &address, const OscArgs &) {
        if (address == "/sync")
            QThread::msleep(300); // past the silence limit of more than 10 x 20 ms
    });
    QTimer screens; // a busy window keeps timers due on every turn of the loop
    screens.start(0);
    OscRegistry registry;
    Network net(registry, fastLinkTiming());
    runTask(net.connect("127.0.0.1", device.port()));
    ASSERT_TRUE(waitUntil([&] { return net.isConnected() || net.localPort() == 0; }));
    EXPECT_TRUE(net.isConnected());
}

TEST_F(LinkTest, SuppressedTimeoutsKeepASilentDevice)
{
    connectAcknowledged();
    net.suppressTimeoutsFor(20s); // far longer than the wait below, however slow the machine
    waitUntilTheLinkHasRunFor(2 * (timing.silenceLimitUnits + 1) * timing.silenceUnit); // twice the silence limit
    EXPECT_TRUE(net.isConnected());
}

TEST_F(LinkTest, DeviceThatNeverAnswersIsDroppedToo)
{
    runTask(net.connect("127.0.0.1", peer.port()));
    EXPECT_TRUE(net.localPort() != 0);
    ASSERT_TRUE(waitUntil([&] { return net.localPort() == 0; }));
}

TEST(LinkConnect, DisconnectDuringLookupBindsNothing)
{
    OscRegistry registry;
    auto resolver = std::make_shared<HeldResolver>();
    resolver->answer = {QHostAddress("127.0.0.1")};
    Network net(registry, fastLinkTiming(), resolver);
    bool finished = false;
    QCoro::connect(net.connect("device.test", 9000, ConnectOptions{.userInitiated = false}), &net, [&] { finished = true; });
    ASSERT_TRUE(waitUntil([&] { return resolver->lookups == 1; }));
    net.disconnect();
    QSignalSpy changes(&net, &Network::changed);
    resolver->release.fire();
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_EQ(net.localPort(), 0);
    EXPECT_FALSE(net.deviceAddress());
    EXPECT_EQ(changes.count(), 0) << "observers hear nothing of the abandoned connect";
}

TEST(LinkConnect, FailuresCarryTheirMessages)
{
    OscRegistry registry;
    auto resolver = std::make_shared<HeldResolver>();
    resolver->release.fire(); // answers at once, with nothing
    Network net(registry, fastLinkTiming(), resolver);
    QSignalSpy changes(&net, &Network::changed);
    auto messageOf = [&](QString host) {
        try {
            runTask(net.connect(host, 9000));
        } catch (const DelvoError &e) {
            return e.message();
        }
        return QString("no error");
    };
    EXPECT_EQ(messageOf("  ..  "), "Host is empty");
    EXPECT_EQ(changes.count(), 0) << "an empty host fails before any state changes";
    EXPECT_EQ(messageOf("nowhere.test."), "No IP address found for nowhere.test");
    EXPECT_EQ(resolver->lookups, 2) << "IPv4, then IPv6";
    EXPECT_FALSE(net.isConnecting());
    EXPECT_EQ(changes.count(), 2) << "a user connect announces its start and its failure";
}

TEST_F(LinkTest, SentTrafficIsSampledIntoTheLog)
{
    connectAcknowledged();
    CollectingLog log;
    for (int i = 0; i < 10; ++i)
        net.sendOscMessage("/burst", {i});
    net.sendOscMessage("/assets/fonts/nor/read", {0, 896});
    net.sendOscMessage("/blob", {QByteArray("x")});
    ASSERT_TRUE(waitUntil([&] { return log.entries.size() >= 2; }));
    waitUntilTheLinkHasRunFor(2 * timing.logSampleInterval);
    ASSERT_EQ(log.entries.size(), 2u) << "the first message, then the latest loggable one";
    EXPECT_EQ(log.entries[0].args, OscArgs{0});
    EXPECT_EQ(log.entries[1].args, OscArgs{9});
    EXPECT_EQ(log.entries[1].direction, Direction::sent);
    EXPECT_EQ(log.entries[1].status, OscStatus::ok);
    EXPECT_TRUE(log.entries[1].raw.isEmpty());
}

TEST(LinkWithSimulator, ReportsReachTheRegistryAndQueriesAreAnswered)
{
    SimDevice device;
    ASSERT_TRUE(device.start());
    OscRegistry registry;
    Network net(registry, fastLinkTiming());
    runTask(net.connect("localhost", device.port())); // the system resolver, IPv4 first
    ASSERT_TRUE(waitUntil([&] { return net.isConnected(); }));
    EXPECT_EQ(*net.deviceAddress(), QHostAddress(QHostAddress::LocalHost));
    registry.registerAddress("/send/1/gain");
    ASSERT_TRUE(net.sendOscMessage("/send/1/gain", {0.5}));
    ASSERT_TRUE(waitUntil([&] { return registry.param("/send/1/gain")->value == OscArgs{0.5}; }));
    device.setValue("/send/1/gain", {0.75});
    ASSERT_TRUE(net.sendOscMessage("/send/1/gain", {}, SendOptions{.immediate = true}));
    ASSERT_TRUE(waitUntil([&] { return registry.param("/send/1/gain")->value == OscArgs{0.75}; }));
}

TEST(LinkWithSimulator, AnAccentedLabelComesBackAsItWasSent)
{
    SimDevice device;
    OscRegistry registry;
    Network net(registry, fastLinkTiming());
    ASSERT_TRUE(linkTo(net, device));
    const QString label = QString::fromUtf8("Caf\u00e9 \u00e0 1\u00b0");
    registry.registerAddress("/input/1/label");
    ASSERT_TRUE(net.sendOscMessage("/input/1/label", {label}));
    ASSERT_TRUE(waitUntil([&] { return registry.param("/input/1/label")->value == OscArgs{label}; }));
    EXPECT_EQ(device.value("/input/1/label"), OscArgs{label});
}

TEST_F(LinkTest, BundleSendsAtOnceAndNeedsAConnection)
{
    QStringList console;
    ConsoleCapture capture([&](const QString &line) { console << line; });
    net.sendOscBundle({{"/a", {1}}, {"/b", {2}}});
    EXPECT_EQ(console, QStringList{"Not connected"});

    connectAcknowledged();
    ASSERT_TRUE(net.sendOscMessage("/opening", {0})); // a pacing window is open ...
    net.sendOscBundle({{"/a", {1}}, {"/b", {"two"}}}); // ... and the bundle does not wait for it
    net.sendOscBundle({});
    ASSERT_TRUE(waitUntil([&] { return peer.payload().size() >= 2; }));
    waitPastAPacingWindow();
    const auto sent = peer.payload();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].isBundle());
    EXPECT_EQ(sent[1].addresses(), (QStringList{"/a", "/b"}));
}

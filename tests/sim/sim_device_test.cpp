// The simulated device as other tests and people rely on it: handshake, stored values, queries,
// reports to every controller it hears from, silence.

#include "sim_device.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(SimDevice, AnswersHandshakeStoresValuesAndAnswersQueries)
{
    SimDevice device;
    ASSERT_TRUE(device.start());
    RawPeer a;
    RawPeer b;
    a.sendTo(osc::encodeMessage(u"/sync", {}), device.port());
    b.sendTo(osc::encodeMessage(u"/ack", {}), device.port());
    ASSERT_TRUE(waitUntil([&] { return !a.to("/ack").empty() && !b.to("/ack").empty(); }));

    a.sendTo(osc::encodeMessage(u"/send/1/gain", OscArgs{0.5}), device.port());
    ASSERT_TRUE(waitUntil([&] { return !a.to("/send/1/gain").empty() && !b.to("/send/1/gain").empty(); }))
        << "a change is reported to every controller";
    EXPECT_EQ(device.value("/send/1/gain"), OscArgs{0.5});

    b.sendTo(osc::encodeMessage(u"/send/1/gain", {}), device.port());
    ASSERT_TRUE(waitUntil([&] { return b.to("/send/1/gain").size() == 2; }));
    ASSERT_TRUE(a.roundTrip(device.port()));
    EXPECT_EQ(a.to("/send/1/gain").size(), 1u) << "a query is answered to the asker only";

    b.sendTo(osc::encodeMessage(u"/never/set", {}), device.port());
    ASSERT_TRUE(b.roundTrip(device.port()));
    EXPECT_TRUE(b.to("/never/set").empty());
}

TEST(SimDevice, SilentDeviceAnswersNothing)
{
    SimDevice device;
    ASSERT_TRUE(device.start());
    device.setSilent(true);
    RawPeer peer;
    peer.sendTo(osc::encodeMessage(u"/sync", {}), device.port());
    peer.sendTo(osc::encodeMessage(u"/x", OscArgs{1}), device.port());
    spin(50ms); // a silent device shows nothing of what it reads: only time can pass
    EXPECT_TRUE(peer.arrivals.empty());
    EXPECT_FALSE(device.value("/x"));
}

TEST(SimDevice, FaultsOnDemand)
{
    SimDevice device;
    ASSERT_TRUE(device.start());
    RawPeer peer;
    SimFaults faults;
    faults.duplicate = 1;
    faults.delayMs = 40;
    faults.flood = 5;
    device.setFaults(faults);
    peer.sendTo(osc::encodeMessage(u"/sync", {}), device.port());
    ASSERT_TRUE(waitUntil([&] { return peer.arrivals.size() >= 12; }));
    EXPECT_GE(peer.arrivals.front().atMs, 40) << "delayed";
    EXPECT_EQ(peer.to("/ack").size(), 2u) << "duplicated";
    EXPECT_EQ(peer.to("/sim/flood").size(), 10u) << "five flood messages, each duplicated";

    SimFaults lossy;
    lossy.loss = 1;
    device.setFaults(lossy);
    peer.arrivals.clear();
    peer.sendTo(osc::encodeMessage(u"/x", OscArgs{1}), device.port());
    spin(50ms); // what is lost on arrival leaves no trace: only time can pass
    EXPECT_TRUE(peer.arrivals.empty());
    EXPECT_FALSE(device.value("/x")) << "loss applies to what the device receives too";
}

// Under seeded loss a datagram's fate depends on the seed and the datagram alone, not on what
// else crossed the link before it (keep-alives come and go with timing), so tests under loss
// repeat exactly; a repeated datagram meets a fate of its own.
TEST(SimDevice, SeededLossDependsOnTheDatagramNotOnOtherTraffic)
{
    auto survivors = [](unsigned seed, bool chatter) {
        SimDevice device;
        EXPECT_TRUE(device.start());
        device.setFaults({.loss = 0.5}, seed);
        QList<qint64> got;
        QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address, const OscArgs &args) {
            if (address == "/n")
                got << args.value(0).toInt();
        });
        RawPeer peer;
        for (int i = 0; i < 60; ++i) {
            for (int k = 0; chatter && k < i % 3; ++k)
                peer.sendTo(osc::encodeMessage(u"/ack", {}), device.port());
            peer.sendTo(osc::encodeMessage(u"/n", OscArgs{i % 20}), device.port()); // each value three times
        }
        // Everything waits in the device's socket already, and one read drains it: the first
        // survivor shows that read has happened.
        waitUntil([&] { return !got.isEmpty(); });
        return got;
    };
    const QList<qint64> quiet = survivors(7, false);
    EXPECT_EQ(survivors(7, true), quiet);
    EXPECT_GT(quiet.size(), 15);
    EXPECT_LT(quiet.size(), 45);
    EXPECT_NE(survivors(8, false), quiet) << "another seed, other losses";
    for (qint64 value = 0; value < 20; ++value) {
        if (quiet.count(value) != 3 && quiet.count(value) != 0)
            return; // some repeat fared differently from its first copy
    }
    ADD_FAILURE() << "every repeat shared its first copy's fate";
}

TEST(SimDevice, ServicesSeeMessagesBeforeTheParameterStore)
{
    struct Echo : SimService {
        explicit Echo(SimDevice &d) : device(d) {}
        bool handle(const OscMessage &m) override
        {
            if (m.address != "/svc")
                return false;
            device.reply("/svc", {42});
            return true;
        }
        SimDevice &device;
    };
    SimDevice device;
    ASSERT_TRUE(device.start());
    device.addService(std::make_unique<Echo>(device));
    RawPeer peer;
    peer.sendTo(osc::encodeMessage(u"/svc", OscArgs{1}), device.port());
    ASSERT_TRUE(waitUntil([&] { return !peer.to("/svc").empty(); }));
    EXPECT_FALSE(device.value("/svc")) << "handled by the service, not stored";
}

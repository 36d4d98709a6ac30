#pragma once
// The start of most tests that talk to a device: the simulated device on loopback and a link that
// has connected to it and been answered.

#include "link/network.h"
#include "registry/osc_registry.h"
#include "sim_device.h"
#include "test_support.h"

#include <gtest/gtest.h>

// Starts device (unless it runs already) and connects network to it; true once the device has
// answered the link's handshake.
[[nodiscard]] inline bool linkTo(Network &network, SimDevice &device)
{
    if (device.port() == 0 && !device.start())
        return false;
    runTask(network.connect(QStringLiteral("127.0.0.1"), device.port()));
    return waitUntil([&network] { return network.isConnected(); });
}

// Returns once a message the link sends now has come back from the device, which stores it and
// reports it back. Both sockets keep datagram order, so by then the device has read everything the
// link sent before, and the link has handled everything the device sent before its answer: the
// positive marker for "nothing (more) was sent".
[[nodiscard]] inline bool roundTrip(Network &network, OscRegistry &registry)
{
    static int marks = 0;
    const QString address = QStringLiteral("/test/round_trip");
    const OscArgs mark{++marks};
    if (!registry.param(address))
        registry.registerAddress(address);
    return network.sendOscMessage(address, mark) // through the pacing queue, behind whatever waits there
           && waitUntil([&] { return registry.param(address)->value == mark; });
}

// A device, a registry and a link of the test's own. Services the test installs on the device
// before connectDevice() see its messages first.
class DeviceLinkTest : public ::testing::Test {
protected:
    explicit DeviceLinkTest(LinkTiming timing = {}) : network(registry, timing) {}

    void connectDevice() { ASSERT_TRUE(linkTo(network, device)) << "the simulated device did not answer"; }

    SimDevice device;
    OscRegistry registry;
    Network network;
};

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

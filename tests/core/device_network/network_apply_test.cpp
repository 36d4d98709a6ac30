// Applying settings over loopback to the simulated device: the six messages leave in order, the
// device takes the settings on "/network/apply", and every message the link took is recorded and
// dispatched locally; without a device nothing is sent or recorded.

#include "device_network/network_apply.h"
#include "device_network/network_setup_protocol.h"

#include "sim_setup.h"
#include "support/device_link.h"

#include <gtest/gtest.h>

using namespace network_setup_protocol;

namespace {

class NetworkApplyTest : public DeviceLinkTest {
protected:
    // The simulated device gets its services, and every message it takes under "/network/" is
    // recorded in arrival order. Other traffic cannot change the counts. The static settings use
    // values that differ from the defaults.
    NetworkApplyTest()
    {
        installDeviceServices(device);
        QObject::connect(&device, &SimDevice::messageReceived, &device, [this](const QString &address, const OscArgs &args) {
            if (address.startsWith("/network/"))
                received.push_back({address, args});
        });
        settings.hostname = "studio-b";
        settings.dhcp = false;
        settings.ip = "10.0.0.20";
        settings.netmask = "255.255.255.0";
        settings.router = "10.0.0.1";
    }

    NetworkSettings settings;
    std::vector<OscMessage> received;
};

} // namespace

TEST_F(NetworkApplyTest, SendsInOrderRecordsAndDispatchesLocally)
{
    connectDevice();
    // The address and a listener are registered before sending, so the local dispatch of what was
    // sent can be observed.
    registry.registerAddress(kIp);
    OscArgs heard;
    registry.registerListener(kIp, OscListener(this, "ip", [&](const OscArgs &args) { heard = args; }));

    EXPECT_EQ(network_apply::send(network, registry, settings), 6);
    EXPECT_EQ(heard, OscArgs{"10.0.0.20"}) << "the form's own listeners hear what was sent";
    for (const OscMessage &m : network_apply::messages(settings)) {
        ASSERT_NE(registry.param(m.address), nullptr) << m.address.toStdString();
        EXPECT_EQ(registry.param(m.address)->value, m.args) << m.address.toStdString();
    }

    // The device takes the settings only on "/network/apply", the sixth message. Once the router
    // value shows up on the device, all six have arrived and their order can be checked.
    ASSERT_TRUE(waitUntil([&] { return device.value(kRouter) == OscArgs{"10.0.0.1"}; }));
    ASSERT_EQ(received.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(received[i].address, network_apply::messages(settings)[i].address);
    EXPECT_EQ(device.value(kHostname), OscArgs{"studio-b"});
    EXPECT_EQ(device.value(kDhcp), OscArgs{false});
    // Unregistering leaves the registry no listener that holds a reference to the local heard
    // after the test returns.
    registry.unregisterListener(kIp, OscListener(this, "ip", {}));
}

TEST_F(NetworkApplyTest, WithoutADeviceNothingIsSentOrRecorded)
{
    // No connectDevice call here, so send reports zero, the registry stays empty and the device
    // records nothing.
    EXPECT_EQ(network_apply::send(network, registry, settings), 0);
    EXPECT_TRUE(registry.allParams().empty());
    EXPECT_TRUE(received.empty());
}

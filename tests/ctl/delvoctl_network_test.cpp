// delvoctl network ... against the simulated device: show prints the settings the device reports,
// set changes some, keeps the rest, and the device applies them; invalid input is refused with the
// card's messages and exit 2 before anything is sent.

#include "ctl_command.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/ctl_run.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class DelvoctlNetworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Device services are installed and started before the connection below, so only messages
        // sent by the tests are recorded.
        installDeviceServices(device);
        ASSERT_TRUE(device.start());
        QObject::connect(&device, &SimDevice::messageReceived, &device, [this](const QString &address, const OscArgs &args) {
            // Queries arrive without arguments and are skipped, so sent holds only setting changes
            // and apply.
            if (address.startsWith("/network/") && !args.isEmpty())
                sent << address;
        });
    }

    CtlRun run(const QStringList &args)
    {
        CtlTiming timing;
        // A short reply timeout makes a show that gets no answer fail quickly.
        timing.replyTimeout = 300ms;
        return runCtlOn(device.port(), args, timing);
    }

    SimDevice device;
    QStringList sent; // settings messages the device received (queries excluded)
};

// The settings the device reports before any change, in the order show prints them.
const QString kDefaults = "hostname\tdelvo\n"
                          "dhcp\ton\n"
                          "ip\t192.168.2.75\n"
                          "netmask\t255.255.0.0\n"
                          "router\t192.168.2.1\n";

} // namespace

TEST_F(DelvoctlNetworkTest, ShowsWhatTheDeviceReportsAndSetKeepsWhatIsNotGiven)
{
    const CtlRun before = run({"network", "show"});
    ASSERT_EQ(before.code, ctl_exit::ok) << before.err.toStdString();
    EXPECT_EQ(before.out, kDefaults);

    // The hostname " studio-b " is trimmed to "studio-b". The router is not given, so it keeps
    // 192.168.2.1.
    const CtlRun set = run({"network", "set", "--dhcp", "off", "--ip=10.0.0.20", "--netmask", "255.255.255.0",
                            "--hostname", " studio-b "});
    ASSERT_EQ(set.code, ctl_exit::ok) << set.err.toStdString();
    // All five settings and apply are sent, the unchanged router included, for 6 of 6 messages.
    // With DHCP off, the summary reads "static".
    EXPECT_EQ(set.out, "Applied static network settings - sent 6/6 OSC\n");
    // Messages reach the device asynchronously, so the test polls until all six have arrived.
    ASSERT_TRUE(waitUntil([&] { return sent.size() == 6; }));
    EXPECT_EQ(sent, QStringList({"/network/hostname", "/network/dhcp", "/network/ip", "/network/netmask",
                                 "/network/router", "/network/apply"}));

    EXPECT_EQ(run({"network", "show"}).out, "hostname\tstudio-b\n"
                                            "dhcp\toff\n"
                                            "ip\t10.0.0.20\n"
                                            "netmask\t255.255.255.0\n"
                                            "router\t192.168.2.1\n");

    // Turning DHCP back on changes the summary to "(DHCP)", and six messages are still sent.
    const CtlRun back = run({"network", "set", "--dhcp", "on"});
    EXPECT_EQ(back.out, "Applied network settings (DHCP) - sent 6/6 OSC\n");
}

TEST_F(DelvoctlNetworkTest, InvalidSettingsAreRefusedWithTheCardsMessages)
{
    const struct {
        QStringList options;
        QString err;
    } cases[] = {
        {{"--hostname", "-box"}, "Hostname: Hostname labels cannot start/end with -\n"},
        {{"--hostname", "a..b", "--dhcp", "off", "--ip", "10.0.0.01"},
         "Hostname: Enter a valid hostname\nIP Address: Avoid leading zeros\n"},
        {{"--dhcp", "off", "--netmask", "255.0.255.0", "--router", ""},
         "Netmask: Netmask must be contiguous\nRouter is required\n"},
        {{"--dhcp=off", "--netmask", "0.0.0.0"}, "Netmask: Use a valid subnet mask\n"},
        // An address asked for is checked even while DHCP is on.
        {{"--ip", "256.1.1.1"}, "IP Address: Enter a valid IPv4 address\n"},
        {{"--hostname", "my\tbox"}, "Hostname: Enter a valid hostname\n"},
    };
    // Each case exits with ctl_exit::usage, prints nothing on stdout and sends nothing to the
    // device.
    for (const auto &c : cases) {
        const CtlRun r = run(QStringList{"network", "set"} + c.options);
        EXPECT_EQ(r.code, ctl_exit::usage) << c.options.join(' ').toStdString();
        EXPECT_EQ(r.err, c.err) << c.options.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(run({"network", "show"}).out, kDefaults);
    EXPECT_TRUE(sent.isEmpty()) << sent.join(' ').toStdString();
}

TEST_F(DelvoctlNetworkTest, ReportsOfTheWrongKindAndMalformedCommands)
{
    // A netmask reported as the integer 7 instead of text makes show fail with exit 1 and name the
    // report.
    device.setValue("/network/netmask", {7});
    const CtlRun r = run({"network", "show"});
    EXPECT_EQ(r.code, ctl_exit::noDevice);
    EXPECT_EQ(r.err, "delvoctl: unexpected report of /network/netmask [7]\n");
    EXPECT_TRUE(r.out.isEmpty());

    // Cases: no subcommand, an extra operand to show, a DHCP value other than on or off, a missing
    // option value, a repeated option, an unknown option, a bare word in place of an option, and
    // an unknown subcommand.
    const QStringList usageErrors[] = {
        {"network"},
        {"network", "show", "x"},
        {"network", "set", "--dhcp", "maybe"},
        {"network", "set", "--ip"},
        {"network", "set", "--ip", "1.2.3.4", "--ip", "1.2.3.5"},
        {"network", "set", "--gateway", "1.2.3.4"},
        {"network", "set", "hostname", "x"},
        {"network", "apply"},
    };
    for (const QStringList &args : usageErrors) {
        const CtlRun u = run(args);
        EXPECT_EQ(u.code, ctl_exit::usage) << args.join(' ').toStdString();
        EXPECT_TRUE(u.err.contains("Usage: delvoctl")) << args.join(' ').toStdString();
    }
    // Even malformed set commands are refused before anything reaches the device.
    EXPECT_TRUE(sent.isEmpty());
}

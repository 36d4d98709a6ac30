// The form's starting values, what can be typed, what is sent, and how the device's reports of the
// five settings are read.

#include "device_network/network_apply.h"
#include "device_network/network_input_filter.h"
#include "device_network/network_settings.h"

#include <gtest/gtest.h>

TEST(NetworkSettings, StartsFromTheDevicesOwnDefaults)
{
    const NetworkSettings settings;
    EXPECT_EQ(settings.hostname, "delvo") << "the mDNS name without its .local domain";
    EXPECT_TRUE(settings.dhcp);
    EXPECT_EQ(settings.ip, "192.168.2.75");
    EXPECT_EQ(settings.netmask, "255.255.0.0");
    EXPECT_EQ(settings.router, "192.168.2.1");
}

TEST(NetworkSettings, TypingFilters)
{
    // Host names take ASCII letters, digits, dots and hyphens, and the empty text is allowed.
    // Addresses take only digits and dots, so a full-width digit is refused although Unicode
    // counts it as a digit.
    EXPECT_TRUE(network_input::acceptsHostname("Studio-B.lan2"));
    EXPECT_TRUE(network_input::acceptsAddress("10.0.0.1"));
    EXPECT_TRUE(network_input::acceptsHostname(""));
    for (const char *refused : {"a b", "a_b", "b\u00e4r", "a\tb", "a/b", "a:b"})
        EXPECT_FALSE(network_input::acceptsHostname(QString::fromUtf8(refused))) << refused;
    for (const char *refused : {"10.0.0.a", "1-2", " 1", "1,2", "\uff11"}) // a full-width digit too
        EXPECT_FALSE(network_input::acceptsAddress(QString::fromUtf8(refused))) << refused;
}

// Texts go out trimmed and without control characters, whatever a report put into an unchecked field.
TEST(NetworkSettings, SendsSixMessagesInOrderWithCleanTexts)
{
    NetworkSettings settings;
    settings.hostname = " my-box ";
    settings.ip = "10.0.\n0.2\x7f";
    settings.netmask = "\t255.255.255.0";
    settings.router = "10.0.0.1\u200b";
    const QList<OscMessage> messages = network_apply::messages(settings);
    ASSERT_EQ(messages.size(), 6);
    const QStringList addresses{"/network/hostname", "/network/dhcp",   "/network/ip",
                                "/network/netmask",  "/network/router", "/network/apply"};
    // The order is hostname, dhcp, ip, netmask, router, then apply with the integer 1. The dhcp
    // value is sent as a bool, true by default.
    const QList<OscArgs> args{{"my-box"}, {true}, {"10.0.0.2"}, {"255.255.255.0"}, {"10.0.0.1"}, {1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(messages[i].address, addresses[i]);
        EXPECT_EQ(messages[i].args, args[i]) << addresses[i].toStdString();
    }
    settings.dhcp = false;
    EXPECT_EQ(network_apply::messages(settings)[1].args, OscArgs{false});
}

TEST(NetworkSettings, SummaryNamesTheModeAndTheCount)
{
    // The summary names DHCP or static mode and the count sent out of six.
    EXPECT_EQ(network_apply::summary(true, 6), "Applied network settings (DHCP) - sent 6/6 OSC");
    EXPECT_EQ(network_apply::summary(false, 4), "Applied static network settings - sent 4/6 OSC");
    EXPECT_EQ(network_apply::summary(false, 0), "Applied static network settings - sent 0/6 OSC");
}

TEST(NetworkSettings, ReadsReportsOfTheRightKindOnly)
{
    const struct {
        OscArgs args;
        std::optional<QString> text;
        std::optional<bool> dhcp;
    } cases[] = {
        {{"  studio-b \n"}, "studio-b", std::nullopt},
        {{"10.0.0.2", 7}, "10.0.0.2", std::nullopt}, // the first argument counts
        {{""}, "", std::nullopt},
        {{}, std::nullopt, std::nullopt},
        {{7}, std::nullopt, true},
        {{0}, std::nullopt, false},
        {{-1}, std::nullopt, true},
        {{true}, std::nullopt, true},
        {{false, "x"}, std::nullopt, false},
        {{1.0}, std::nullopt, std::nullopt},
        {{QByteArray("ab")}, std::nullopt, std::nullopt},
        {{"on"}, "on", std::nullopt},
    };
    // A text report needs a string as its first argument and is trimmed; "on" counts as text. A
    // DHCP report needs an int, where any non-zero value means true, or a bool. Floats, blobs and
    // empty lists give neither.
    for (const auto &c : cases) {
        EXPECT_EQ(networkTextReport(c.args), c.text) << oscArgsListText(c.args).toStdString();
        EXPECT_EQ(networkDhcpReport(c.args), c.dhcp) << oscArgsListText(c.args).toStdString();
    }
}

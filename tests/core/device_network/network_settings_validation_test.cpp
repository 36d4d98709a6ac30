// The setup form's checks, message by message: each case names the text and what the form shows
// under the field (empty: accepted).

#include "device_network/network_settings_validation.h"

#include <gtest/gtest.h>

using namespace network_validation;

namespace {

struct Case {
    QString text;
    const char *error;
};

const QString kLabel63 = QString(63, u'a');

} // namespace

TEST(NetworkSettingsValidation, HostnameMessages)
{
    const Case cases[] = {
        {"my-box", ""},
        {"  delvo-2.studio.lan \t", ""}, // trimmed first
        {"A1", ""},
        {"", "Hostname is required"},
        {"   ", "Hostname is required"},
        {"-box", "Hostname labels cannot start/end with -"},
        {"box-", "Hostname labels cannot start/end with -"},
        {"studio.-b", "Hostname labels cannot start/end with -"},
        {"a..b", "Enter a valid hostname"},
        {".box", "Enter a valid hostname"},
        {"box.", "Enter a valid hostname"},
        {"my_box", "Enter a valid hostname"},
        {"my box", "Enter a valid hostname"},
        {"b\u00e4r", "Enter a valid hostname"},    // a letter, but not one the device's names take
        {"my\tbox", "Enter a valid hostname"},     // a control character inside is refused, not sent
        {"my\u200bbox", "Enter a valid hostname"}, // nor an invisible one
        {kLabel63, ""},
        {kLabel63 + u'a', "Hostname label is too long"},
        // Labels are checked in order: the first problem is the one shown.
        {"-a.." + kLabel63 + u'a', "Hostname labels cannot start/end with -"},
        {kLabel63 + u'a' + QStringLiteral("..b"), "Hostname label is too long"},
        // 4 labels of 63 and their dots: 255 characters; trimmed to 253 it is valid.
        {QStringList(4, kLabel63).join(u'.').left(253), ""},
        {QStringList(4, kLabel63).join(u'.').left(254), "Hostname is too long"},
        {QStringList(4, QStringLiteral("-")).join(u'.') + QString(250, u'a'), "Hostname is too long"}, // length first
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkHostname(c.text), QString::fromUtf8(c.error)) << c.text.toStdString();
}

TEST(NetworkSettingsValidation, AddressMessages)
{
    const Case cases[] = {
        {"10.0.0.0", ""},
        {"192.168.2.75", ""},
        {" 255.255.255.255 ", ""},
        {"0.0.0.0", ""},
        {"", "Router is required"},
        {"  ", "Router is required"},
        {"10.0.0.01", "Avoid leading zeros"},
        {"00.1.1.1", "Avoid leading zeros"},
        {"256.1.1.1", "Enter a valid IPv4 address"},
        {"1.2.3", "Enter a valid IPv4 address"},
        {"1.2.3.4.5", "Enter a valid IPv4 address"},
        {"1..3.4", "Enter a valid IPv4 address"},
        {"1.2.3.4.", "Enter a valid IPv4 address"},
        {"1.2.3.x", "Enter a valid IPv4 address"},
        {"1.2.3.+4", "Enter a valid IPv4 address"}, // a sign is not part of a number here
        {"1.2.3.-0", "Enter a valid IPv4 address"},
        {"1.2. 3.4", "Enter a valid IPv4 address"},
        {"1.2.3.99999999999999999999", "Enter a valid IPv4 address"}, // no overflow into range
        // Parts in order, the first problem wins.
        {"01.300.1.1", "Avoid leading zeros"},
        {"300.01.1.1", "Enter a valid IPv4 address"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkAddress(c.text, QStringLiteral("Router")), QString::fromUtf8(c.error)) << c.text.toStdString();
    EXPECT_EQ(checkAddress("", QStringLiteral("IP Address")), "IP Address is required");
}

TEST(NetworkSettingsValidation, NetmaskMessages)
{
    const Case cases[] = {
        {"255.255.255.252", ""},
        {"255.255.0.0", ""},
        {"128.0.0.0", ""},
        {"255.255.255.254", ""},
        {"", "Netmask is required"},
        {"255.255.255.0255", "Avoid leading zeros"}, // a number in range, written with a zero in front
        {"255.255.255.2550", "Enter a valid IPv4 address"},
        {"0.0.0.0", "Use a valid subnet mask"},
        {"255.255.255.255", "Use a valid subnet mask"},
        {"255.0.255.0", "Netmask must be contiguous"},
        {"0.255.255.255", "Netmask must be contiguous"},
        {"255.255.255.253", "Netmask must be contiguous"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkNetmask(c.text), QString::fromUtf8(c.error)) << c.text.toStdString();
}

// With DHCP on only the host name counts; turned off, every address is checked under its label.
TEST(NetworkSettingsValidation, DhcpSkipsTheAddresses)
{
    NetworkSettings settings;
    settings.hostname = "my-box";
    settings.ip = "";
    settings.netmask = "255.0.255.0";
    settings.router = "1.2.3";
    EXPECT_TRUE(validateNetworkSettings(settings).isValid());

    settings.dhcp = false;
    const NetworkSettingsErrors errors = validateNetworkSettings(settings);
    EXPECT_FALSE(errors.isValid());
    EXPECT_EQ(errors.of(NetworkField::hostname), "");
    EXPECT_EQ(errors.of(NetworkField::ip), "IP Address is required");
    EXPECT_EQ(errors.of(NetworkField::netmask), "Netmask must be contiguous");
    EXPECT_EQ(errors.of(NetworkField::router), "Enter a valid IPv4 address");

    settings.hostname = "";
    settings.dhcp = true;
    EXPECT_EQ(validateNetworkSettings(settings).of(NetworkField::hostname), "Hostname is required");
    EXPECT_TRUE(validateNetworkSettings(NetworkSettings{}).isValid()) << "the form's starting values";
}

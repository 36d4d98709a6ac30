// What the address field offers for a typed text.

#include "discovery/delvo_discovery.h"
#include "discovery/endpoint_suggestions.h"

#include <gtest/gtest.h>

// The two devices lead every expected list in their own order, whatever is typed; only the recents
// are filtered by the text.
TEST(EndpointSuggestions, DevicesAlwaysThenRecentsContainingTheTextIgnoringCase)
{
    // The second device has no name and an IPv6 address with port 9001, so it is offered bracketed
    // with its port; the first, on 9000, is offered as the bare address.
    const QList<NetworkAddress> devices = {{"192.168.1.20", 9000, "delvo-a"}, {"fe80::2", 9001, std::nullopt}};
    const QStringList recents = {"Studio.local", "10.0.0.7:9010", "192.168.1.20"};
    const struct {
        QString typed;
        QStringList expected;
    } cases[] = {
        {"", {"192.168.1.20", "[fe80::2]:9001", "Studio.local", "10.0.0.7:9010"}},
        {"STUDIO", {"192.168.1.20", "[fe80::2]:9001", "Studio.local"}},
        {"9010", {"192.168.1.20", "[fe80::2]:9001", "10.0.0.7:9010"}},
        {"xyz", {"192.168.1.20", "[fe80::2]:9001"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(endpointSuggestions(devices, recents, c.typed), c.expected) << c.typed.toStdString();
    // With no device and no recent containing the text, nothing at all is offered.
    EXPECT_TRUE(endpointSuggestions({}, recents, "xyz").isEmpty());
}

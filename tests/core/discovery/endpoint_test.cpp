/*
 * Checks two ways of reading endpoint text and the formatter between them. parseEndpoint is
 * strict, for the address field, and parseStoredEndpoint is lenient, for saved recents. Both trim
 * spaces, drop a host's trailing dot, default to port 9000 and accept bare or bracketed IPv6.
 * formatEndpoint leaves out port 9000 and brackets IPv6 only when a port follows. Every formatted
 * endpoint must parse back unchanged under both readings.
 */
#include "discovery/endpoint.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char *text;
    std::optional<Endpoint> field;  // the address field's strict reading
    std::optional<Endpoint> stored; // discovery's reading of a stored recent
};

// Ports must lie in 1–65535 and be all digits, so 70000, 0, an empty port and "9a" are refused. A
// missing host, empty brackets, an unclosed bracket and a host of only dots are refused by both
// readings.
const ParseCase kParseCases[] = {
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {"192.168.1.20", Endpoint{"192.168.1.20", 9000}, Endpoint{"192.168.1.20", 9000}},
    {" 10.0.0.5:9010 ", Endpoint{"10.0.0.5", 9010}, Endpoint{"10.0.0.5", 9010}},
    {"delvo.local.", Endpoint{"delvo.local", 9000}, Endpoint{"delvo.local", 9000}},
    {"delvo.local.:9001", Endpoint{"delvo.local", 9001}, Endpoint{"delvo.local", 9001}},
    {"host:70000", std::nullopt, std::nullopt},
    {"host:0", std::nullopt, std::nullopt},
    {"host:", std::nullopt, std::nullopt},
    {"host:9a", std::nullopt, std::nullopt},
    {"fe80::1", Endpoint{"fe80::1", 9000}, Endpoint{"fe80::1", 9000}},
    {"[fe80::1]", Endpoint{"fe80::1", 9000}, Endpoint{"fe80::1", 9000}},
    {"[fe80::1]:9001", Endpoint{"fe80::1", 9001}, Endpoint{"fe80::1", 9001}},
    // The field refuses what a person should correct; a stored recent falls back to the default port.
    {"[fe80::1]:x", std::nullopt, Endpoint{"fe80::1", 9000}},
    {"[fe80::1]:70000", std::nullopt, Endpoint{"fe80::1", 9000}},
    {"[fe80::1]junk", std::nullopt, Endpoint{"fe80::1", 9000}},
    {"[fe80::1", std::nullopt, std::nullopt},
    {"[]:9000", std::nullopt, std::nullopt},
    {":9000", std::nullopt, std::nullopt},
    {"...", std::nullopt, std::nullopt},
};

} // namespace

TEST(Endpoint, ParsesAsTheFieldAndAsAStoredRecent)
{
    for (const auto &c : kParseCases) {
        EXPECT_EQ(parseEndpoint(QString::fromUtf8(c.text)), c.field) << "field: \"" << c.text << '"';
        EXPECT_EQ(parseStoredEndpoint(QString::fromUtf8(c.text)), c.stored) << "stored: \"" << c.text << '"';
    }
}

TEST(Endpoint, FormatsAndParsesBack)
{
    const struct {
        Endpoint endpoint;
        const char *text;
    } cases[] = {
        {{"192.168.1.20", 9000}, "192.168.1.20"},
        {{"10.0.0.5", 9010}, "10.0.0.5:9010"},
        {{"fe80::1", 9001}, "[fe80::1]:9001"},
        {{"fe80::1", 9000}, "fe80::1"},
        {{"delvo.local", 9010}, "delvo.local:9010"},
    };
    // Both 9000 cases print with no port, and the IPv6 one also loses its brackets; the other
    // ports are written after a colon.
    for (const auto &c : cases) {
        EXPECT_EQ(formatEndpoint(c.endpoint), QString::fromUtf8(c.text));
        // Parsing the formatted text must give back the same host and port under both readings.
        EXPECT_EQ(parseStoredEndpoint(formatEndpoint(c.endpoint)), c.endpoint) << c.text;
        EXPECT_EQ(parseEndpoint(formatEndpoint(c.endpoint)), c.endpoint) << c.text;
    }
}

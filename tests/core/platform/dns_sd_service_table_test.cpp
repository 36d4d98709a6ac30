// Merging a browse's reports into one service per instance. The browser reports an instance per
// interface and protocol, and each report is resolved for IPv4 and IPv6 apart: a wrong merge lists a
// device twice, loses an address family, keeps a stale address or port, or keeps a device that left.

#include "platform/dns_sd_service_table.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kInet = 0;  // address families and protocols as Avahi numbers them
constexpr int kInet6 = 1;
const DnsSdInstance studio{"DELVO Studio", "local"};
const DnsSdInstance booth{"DELVO Booth", "local"};
// eth0v4 and eth0v6 share the number 2 and differ only in protocol, so they are two sightings of
// one instance on the same interface number.
const DnsSdSighting eth0v4{2, kInet};
const DnsSdSighting eth0v6{2, kInet6};
const DnsSdSighting wlan0v4{3, kInet};
const DnsSdSighting lo4{1, kInet};

// Most cases vary only the address, keeping port 9000 and one host, so duplicates and replacements
// are easy to see.
DnsSdResolution at(const char *address, int port = 9000, const char *host = "delvo-1a2b.local")
{
    return {host, port, address};
}

// The host is filled only when a port is given, so an unresolved instance is expected with an
// empty host, no port and no addresses.
DnsSdService service(const QString &name, std::optional<int> port, QStringList addresses,
                     const char *host = "delvo-1a2b.local")
{
    return {name, port ? QString::fromLatin1(host) : QString(), port, addresses};
}

struct Case {
    const char *what;
    std::function<void(DnsSdServiceTable &)> reports;
    QList<DnsSdService> expected;
};

} // namespace

TEST(DnsSdServiceTable, MergesReportsIntoOneServicePerInstance)
{
    const Case cases[] = {
        {"found, not yet resolved", [](auto &t) { t.add(studio, eth0v4); }, {service("DELVO Studio", {}, {})}},
        {"IPv6 then IPv4 answers of one sighting, in the order found",
         [](auto &t) {
             t.add(studio, eth0v4);
             // Addresses are listed in the order they were answered, not by family.
             t.resolve(studio, eth0v4, kInet6, at("fd00::20"));
             t.resolve(studio, eth0v4, kInet, at("192.168.1.20"));
         },
         {service("DELVO Studio", 9000, {"fd00::20", "192.168.1.20"})}},
        {"the same address through two sightings is listed once",
         [](auto &t) {
             t.add(studio, eth0v4);
             t.add(studio, eth0v6);
             t.resolve(studio, eth0v4, kInet, at("192.168.1.20"));
             // The IPv4 answer through eth0v6 repeats an address that is already listed, so it
             // adds nothing.
             t.resolve(studio, eth0v6, kInet, at("192.168.1.20"));
             t.resolve(studio, eth0v6, kInet6, at("fe80::1%eth0"));
         },
         {service("DELVO Studio", 9000, {"192.168.1.20", "fe80::1%eth0"})}},
        {"a re-found answer replaces what it said, in its place",
         [](auto &t) {
             t.add(studio, eth0v4);
             t.resolve(studio, eth0v4, kInet, at("192.168.1.20"));
             t.resolve(studio, eth0v4, kInet6, at("fd00::20"));
             // The new IPv4 answer takes the first place its old address held, and the expected
             // port becomes 9010 even though the IPv6 answer still says 9000.
             t.resolve(studio, eth0v4, kInet, at("192.168.1.77", 9010));
         },
         {service("DELVO Studio", 9010, {"192.168.1.77", "fd00::20"})}},
        {"a failed resolver's address is dropped; host and port come from what stands",
         [](auto &t) {
             t.add(studio, eth0v4);
             t.resolve(studio, eth0v4, kInet, at("192.168.1.20", 9000));
             t.resolve(studio, eth0v4, kInet6, at("fd00::20", 9001));
             t.forgetResolution(studio, eth0v4, kInet);
         },
         {service("DELVO Studio", 9001, {"fd00::20"})}},
        {"removing one of two sightings keeps the instance with the other's answers",
         [](auto &t) {
             t.add(studio, eth0v4);
             t.add(studio, wlan0v4);
             t.resolve(studio, eth0v4, kInet, at("192.168.1.20"));
             t.resolve(studio, wlan0v4, kInet, at("10.0.0.20"));
             // The instance survives through wlan0v4, and only the address eth0v4 supplied is
             // dropped.
             t.remove(studio, eth0v4);
         },
         {service("DELVO Studio", 9000, {"10.0.0.20"})}},
        {"removing the last sighting removes the instance; others keep their order",
         [](auto &t) {
             t.add(booth, eth0v4);
             t.add(studio, eth0v4);
             t.add(DnsSdInstance{"DELVO 3", "local"}, eth0v4);
             // Removing studio, which was added between the other two instances, leaves booth and
             // DELVO 3 in the order they were added.
             t.remove(studio, eth0v4);
         },
         {service("DELVO Booth", {}, {}), service("DELVO 3", {}, {})}},
        {"an answer arriving after its sighting was removed is ignored",
         [](auto &t) {
             t.add(studio, eth0v4);
             t.add(studio, wlan0v4);
             t.remove(studio, eth0v4);
             // eth0v4 is gone, so this answer is dropped, and the instance stays unresolved
             // through wlan0v4.
             t.resolve(studio, eth0v4, kInet, at("192.168.1.20"));
         },
         {service("DELVO Studio", {}, {})}},
        {"an instance of this host lists its loopback address first",
         [](auto &t) {
             t.add(studio, eth0v4, true);
             t.add(studio, lo4, true);
             t.resolve(studio, eth0v4, kInet, at("192.168.1.5"));
             t.resolve(studio, lo4, kInet, at("127.0.0.1"));
         },
         {service("DELVO Studio", 9000, {"127.0.0.1", "192.168.1.5"})}},
        {"another host's instance keeps the order found",
         [](auto &t) {
             t.add(studio, eth0v4);
             t.resolve(studio, eth0v4, kInet, at("192.168.1.5"));
             // Without the flag, ::1 stays where it was answered, so the loopback ordering depends
             // on the flag, not on the address alone.
             t.resolve(studio, eth0v4, kInet6, at("::1"));
         },
         {service("DELVO Studio", 9000, {"192.168.1.5", "::1"})}},
        {"same name in another domain is another instance",
         [](auto &t) {
             t.add(studio, eth0v4);
             // The expected services carry no domain, so the two instances appear as identical
             // entries.
             t.add(DnsSdInstance{"DELVO Studio", "example.org"}, eth0v4);
         },
         {service("DELVO Studio", {}, {}), service("DELVO Studio", {}, {})}},
        {"clear forgets everything",
         [](auto &t) {
             t.add(studio, eth0v4);
             t.resolve(studio, eth0v4, kInet, at("192.168.1.20"));
             t.clear();
         },
         {}},
    };
    // Each case runs on a fresh table.
    for (const Case &c : cases) {
        DnsSdServiceTable table;
        c.reports(table);
        EXPECT_EQ(table.services(), c.expected) << c.what;
    }
}

TEST(DnsSdServiceTable, ReportsAChangeOnlyWhenTheListReadsDifferently)
{
    DnsSdServiceTable table;
    // Only the first sighting of an instance changes the list.
    EXPECT_TRUE(table.add(studio, eth0v4));
    EXPECT_FALSE(table.add(studio, eth0v4)) << "the same sighting again";
    EXPECT_FALSE(table.add(studio, wlan0v4)) << "a second sighting of a listed instance";
    EXPECT_TRUE(table.resolve(studio, eth0v4, kInet, at("192.168.1.20")));
    EXPECT_FALSE(table.resolve(studio, eth0v4, kInet, at("192.168.1.20"))) << "the same answer again";
    // This matches what eth0v4 answered, so the listed addresses stay the same.
    EXPECT_FALSE(table.resolve(studio, wlan0v4, kInet, at("192.168.1.20"))) << "an address already listed";
    EXPECT_FALSE(table.forgetResolution(studio, eth0v4, kInet6)) << "a resolver that never answered";
    EXPECT_FALSE(table.remove(booth, eth0v4)) << "an instance never seen";
    // wlan0v4 answered the same address, so removing eth0v4 leaves the list reading the same.
    EXPECT_FALSE(table.remove(studio, eth0v4)) << "the other sighting still says the same";
    EXPECT_TRUE(table.remove(studio, wlan0v4));
    // The table is already empty after the last removal, so clearing changes nothing.
    EXPECT_FALSE(table.clear());
}

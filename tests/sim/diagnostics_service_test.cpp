// The device's "/device/…" report and "/network/…" settings over loopback: the chunked ANSI
// report reassembles, settings wait for "/network/apply" and are then reported to everyone.

#include "diagnostics/ansi_text.h"
#include "network_settings_service.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace std::chrono_literals;

namespace {

// Creates a simulated device with every service installed and starts it; the device member is
// built before the constructor body runs.
struct DeviceBench {
    DeviceBench()
    {
        installDeviceServices(device);
        EXPECT_TRUE(device.start());
    }
    // Sends one OSC message from the given peer to the device's UDP port; with no arguments it is
    // a query.
    void send(RawPeer &peer, const QString &address, const OscArgs &args = {})
    {
        peer.sendTo(osc::encodeMessage(address, args), device.port());
    }
    SimDevice device;
};

} // namespace

TEST(DiagnosticsService, ShellInfoArrivesAsNumberedChunksOfOneColouredReport)
{
    DeviceBench bench;
    RawPeer peer;
    bench.send(peer, "/device/shell_info");
    // The count is in every chunk; wait until that many have arrived.
    ASSERT_TRUE(waitUntil([&] {
        const auto chunks = peer.to("/device/shell_info");
        // The count is argument 2 of every chunk, so the first arrival says how many to wait for.
        return !chunks.empty() && qsizetype(chunks.size()) >= chunks.front().args().value(2).toInt();
    }));

    const auto chunks = peer.to("/device/shell_info");
    const int count = int(chunks.size());
    EXPECT_GE(count, 3) << "a report longer than one chunk";
    // Argument 1 is the chunk index; chunks arrive in descending order, so the first has index
    // count-1 and the last has index 0.
    EXPECT_EQ(chunks.front().args().value(1), OscValue(count - 1)) << "the last chunk leaves first";
    EXPECT_EQ(chunks.back().args().value(1), OscValue(0));
    // A map keyed by index sorts the chunks in ascending order, so joining them in map order
    // rebuilds the report.
    std::map<qint64, QByteArray> byIndex;
    for (const auto &chunk : chunks) {
        const OscArgs args = chunk.args();
        ASSERT_EQ(args.size(), 4);
        EXPECT_EQ(args[0], OscValue(1)) << "sequence of the first report";
        EXPECT_EQ(args[2], OscValue(count));
        ASSERT_TRUE(args[1].isInt() && args[3].isBytes());
        // The payload of a chunk is at most 256 bytes.
        EXPECT_LE(args[3].toBytes().size(), 256);
        EXPECT_TRUE(byIndex.emplace(args[1].toInt(), args[3].toBytes()).second) << "each index once";
    }
    ASSERT_EQ(byIndex.begin()->first, 0);
    // With count distinct indices, starting at 0 and ending at count-1, no index can be missing.
    ASSERT_EQ(byIndex.rbegin()->first, count - 1);
    QByteArray report;
    for (const auto &[index, bytes] : byIndex)
        report += bytes;
    EXPECT_TRUE(report.startsWith("\x1b[1;36mDELVO\x1b[0m system report\r\n"));
    EXPECT_TRUE(report.contains("firmware  \x1b[1m2.4.1+17\x1b[0m")) << "built from what the device holds";
    EXPECT_TRUE(report.contains("\x1b[32mlocked   \x1b[0m 1920x1080 59.94p 10 bit YUV 4:2:2"));
    EXPECT_TRUE(report.contains("\x1b[31mno signal\x1b[0m")) << "input 4 is unplugged";
    EXPECT_TRUE(report.endsWith("\r\n"));

    // Every colour of both tables, bold and dim: what a controller's view has to draw.
    std::set<std::pair<int, bool>> colours;
    bool bold = false;
    bool dim = false;
    // Splits the report at its escape sequences into styled runs; the text is read as Latin-1, one
    // character per byte.
    for (const AnsiRun &run : ansi::parseRuns(QString::fromLatin1(report))) {
        if (run.style.colour)
            colours.insert({run.style.colour->index, run.style.colour->bright});
        bold = bold || run.style.bold;
        dim = dim || run.style.dim;
    }
    // Sixteen means eight colour indices, each in both its normal and bright form.
    EXPECT_EQ(colours.size(), 16u);
    EXPECT_TRUE(bold && dim);

    peer.arrivals.clear();
    bench.send(peer, "/device/shell_info");
    ASSERT_TRUE(waitUntil([&] { return !peer.to("/device/shell_info").empty(); }));
    // Argument 0 is a per-report sequence number that went from 1 to 2 for the second request.
    EXPECT_EQ(peer.to("/device/shell_info").front().args().value(0), OscValue(2)) << "the next report has the next sequence";
}

TEST(NetworkSettingsService, SettingsWaitForApplyThenReachEveryController)
{
    DeviceBench bench;
    RawPeer editor;
    RawPeer watcher;
    // Registers the watcher, so the broadcast after apply can reach it.
    bench.send(watcher, "/ack"); // known to the device as a controller
    ASSERT_TRUE(waitUntil([&] { return !watcher.to("/ack").empty(); }));

    // The padded name is reported as "studio-b" after apply, so surrounding spaces are removed.
    bench.send(editor, "/network/hostname", {" studio-b "});
    bench.send(editor, "/network/dhcp", {0});
    bench.send(editor, "/network/ip", {"10.0.0.20"});
    bench.send(editor, "/network/netmask", {"255.255.255.0"});
    // The router value is refused, so after apply the router still reports 192.168.2.1.
    bench.send(editor, "/network/router", {"10.0.0.300"}); // not an address: ignored
    // A query before apply returns the address in force, not the pending 10.0.0.20.
    bench.send(editor, "/network/ip", {});
    ASSERT_TRUE(waitUntil([&] { return !editor.to("/network/ip").empty(); }));
    EXPECT_EQ(editor.to("/network/ip").front().args(), OscArgs{"192.168.2.75"}) << "the address in force until applied";
    EXPECT_TRUE(watcher.payload().empty()) << "nothing reported before apply";

    bench.send(editor, "/network/apply", {1});
    const QStringList order{"/network/hostname", "/network/dhcp", "/network/ip", "/network/netmask", "/network/router"};
    // The watcher must get exactly the five settings, and the editor gets the router report once,
    // as a controller itself.
    ASSERT_TRUE(waitUntil([&] { return watcher.payload().size() == 5 && editor.to("/network/router").size() == 1; }));
    // The dhcp value sent as 0 is reported as the boolean false.
    const std::vector<OscArgs> applied{{"studio-b"}, {false}, {"10.0.0.20"}, {"255.255.255.0"}, {"192.168.2.1"}};
    for (size_t i = 0; i < applied.size(); ++i) {
        EXPECT_EQ(watcher.payload()[i].addresses(), QStringList{order[int(i)]});
        EXPECT_EQ(watcher.payload()[i].args(), applied[i]) << qPrintable(order[int(i)]);
    }
    EXPECT_EQ(bench.device.value("/network/dhcp"), OscArgs{false});
}

TEST(NetworkSettingsService, AcceptsOnlyHostNamesAndDottedAddresses)
{
    for (const char *name : {"delvo", "studio-b.local", "a1"})
        EXPECT_TRUE(NetworkSettingsService::isValidHostname(name)) << name;
    for (const char *name : {"", "-delvo", "delvo-", "a..b", "under_score", "white space"})
        EXPECT_FALSE(NetworkSettingsService::isValidHostname(name)) << name;
    // 64 characters are refused, even though each character is valid.
    EXPECT_FALSE(NetworkSettingsService::isValidHostname(QString(64, 'a')));

    for (const char *ip : {"10.0.0.0", "255.255.255.252", "192.168.2.75"})
        EXPECT_TRUE(NetworkSettingsService::isDottedIpv4(ip)) << ip;
    // Each address needs four parts, each a plain number from 0 to 255: no sign, no letters, no
    // empty part.
    for (const char *ip : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.-4", "1.2.3.+4", "a.b.c.d", "1..2.3"})
        EXPECT_FALSE(NetworkSettingsService::isDottedIpv4(ip)) << ip;
}

// delvoctl discover against a stand-in browser: what it prints per device, and its exit code and
// message when nothing is found or no daemon runs. tests/e2e runs it against a real daemon.

#include "ctl_command.h"
#include "ctl_discover.h"
#include "fake_platform.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// code stays -1 unless runCtl returns, so a run that never ran cannot pass as exit 0.
struct CtlRun {
    int code = -1;
    QString out;
    QString err;
};

// By default discover browses with a 0.01 s timeout, so each run ends almost at once. The fake
// browser is passed in place of a real one.
CtlRun discover(FakeDnsSdBrowser &browser, QStringList extra = {"--timeout", "0.01"})
{
    CtlRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = runTask(runCtl(QStringList{"discover"} + extra, out, err, {}, &browser));
    out.flush();
    err.flush();
    return run;
}

} // namespace

TEST(DelvoctlDiscover, OneLinePerResolvedDevicePreferringIPv4)
{
    // Studio has both an IPv6 and an IPv4 address, and the IPv4 one is printed. Booth has only
    // IPv6, which is used. Bare has no address, so its host name is printed without the trailing
    // dot. Unresolved has no port and Nowhere has neither host nor address, so both are left out.
    const QList<DnsSdService> services{
        {"DELVO Studio", "delvo-1.local.", 9000, {"fe80::1%eth0", "192.168.1.20"}},
        {"DELVO Booth", "delvo-2.local.", 9001, {"fd00::2"}},
        {"DELVO Bare", "delvo-3.local.", 9002, {}},
        {"DELVO Unresolved", "", std::nullopt, {}},
        {"DELVO Nowhere", "", 9003, {}},
    };
    EXPECT_EQ(discoveredDeviceLines(services), (QStringList{"DELVO Studio\t192.168.1.20\t9000",
                                                            "DELVO Booth\tfd00::2\t9001",
                                                            "DELVO Bare\tdelvo-3.local\t9002"}));

    FakeDnsSdBrowser browser;
    browser.setServices(services);
    const CtlRun run = discover(browser);
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "DELVO Studio\t192.168.1.20\t9000\nDELVO Booth\tfd00::2\t9001\nDELVO Bare\tdelvo-3.local\t9002\n");
    // The browse must ask for the _delvo._udp service type.
    EXPECT_EQ(browser.lastServiceType(), "_delvo._udp");
    EXPECT_EQ(browser.browsesRunning(), 0) << "the browse is stopped at the end";
}

TEST(DelvoctlDiscover, NothingFoundOrNoDaemonExitsWithOne)
{
    FakeDnsSdBrowser empty;
    // A service that never resolves counts as nothing found: exit 1 and an empty stdout.
    empty.setServices({{"DELVO Unresolved", "", std::nullopt, {}}});
    const CtlRun none = discover(empty);
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_TRUE(none.err.contains("No DELVO found")) << none.err.toStdString();

    FakeDnsSdBrowser noDaemon;
    noDaemon.setAvailable(false);
    // No extra arguments, so this run uses discover's own default timeout. The unavailable browser
    // stands for a missing daemon.
    const CtlRun unavailable = discover(noDaemon, {});
    EXPECT_EQ(unavailable.code, 1);
    EXPECT_TRUE(unavailable.err.contains("No DNS-SD daemon running")) << unavailable.err.toStdString();
}

TEST(DelvoctlDiscover, BadTimeoutOrOperandIsAUsageError)
{
    FakeDnsSdBrowser browser;
    // A zero, negative, non-numeric or infinite timeout, a missing timeout value, or a stray
    // operand is each refused.
    const QStringList cases[] = {{"--timeout", "0"}, {"--timeout", "-1"}, {"--timeout", "soon"},
                                 {"--timeout", "inf"}, {"--timeout"}, {"extra"}};
    for (const QStringList &extra : cases) {
        const CtlRun run = discover(browser, extra);
        EXPECT_EQ(run.code, ctl_exit::usage) << extra.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("Usage: delvoctl")) << extra.join(' ').toStdString();
    }
    // Arguments are checked before any browse starts, so a usage error never touches the browser.
    EXPECT_EQ(browser.browsesStarted(), 0);
}

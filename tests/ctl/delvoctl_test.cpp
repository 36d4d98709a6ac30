// delvoctl against the simulated device over loopback: each subcommand's output and exit code.

#include "ctl_command.h"
#include "sim_device.h"
#include "support/ctl_run.h"
#include "test_support.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Fixture: a simulated device started for each test; endpoint() gives its loopback address with
// the port it was given.
class DelvoctlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.start()); }
    QString endpoint() const { return QStringLiteral("127.0.0.1:%1").arg(device.port()); }
    SimDevice device;
};

} // namespace

TEST_F(DelvoctlTest, SendTypesEveryArgument)
{
    // The prefixes i:, f: and s: set the type, T and F give booleans, b: takes hex bytes, and the
    // bare 7 becomes an integer. send gets no reply, so the value is polled for afterwards.
    const CtlRun run = runCtlWith({"--device", endpoint(), "send", "/x", "i:300", "f:0.1", "s:two words", "T", "F", "b:0a0b0c", "7"});
    EXPECT_EQ(run.code, ctl_exit::ok) << run.err.toStdString();
    ASSERT_TRUE(waitUntil([&] { return device.value("/x").has_value(); }));
    // f:0.1 arrives with single-precision accuracy, hence double(0.1f) rather than 0.1.
    const OscArgs expected{300, double(0.1f), "two words", true, false, QByteArray("\x0a\x0b\x0c"), 7};
    EXPECT_EQ(*device.value("/x"), expected);
}

TEST_F(DelvoctlTest, GetPrintsTheReplyOnOneLine)
{
    device.setValue("/mixed", {42, 0.25, "text", true, QByteArray("\x01\x02", 2)});
    const CtlRun run = runCtlWith({"--device", endpoint(), "get", "/mixed"});
    EXPECT_EQ(run.code, ctl_exit::ok) << run.err.toStdString();
    // Arguments are separated by single spaces, booleans are printed as words and blobs as hex
    // digits (\x01\x02 gives 0102).
    EXPECT_EQ(run.out, "42 0.25 text true 0102\n");
}

TEST_F(DelvoctlTest, GetWithoutReplyExitsWithOne)
{
    CtlTiming quick;
    // /unknown has no value, so the device never answers. The 20 ms timeout keeps the wait short.
    quick.replyTimeout = 20ms;
    const CtlRun run = runCtlWith({"--device", endpoint(), "get", "/unknown"}, quick);
    EXPECT_EQ(run.code, ctl_exit::noDevice);
    EXPECT_TRUE(run.err.contains("TimeoutException: no reply to /unknown")) << run.err.toStdString();
}

TEST_F(DelvoctlTest, WatchPrintsReportsUnderThePrefix)
{
    // The reports are sent 100 ms later, while watch is running. /other/x is outside the /send
    // prefix and is not printed; --count 2 ends the watch after the two matching reports.
    QTimer::singleShot(100ms, &device, [&] {
        device.report("/other/x", {1});
        device.report("/send/1/gain", {0.5});
        device.report("/send/2/label", {"Cam"});
    });
    const CtlRun run = runCtlWith({"--device", endpoint(), "watch", "/send", "--count", "2"});
    EXPECT_EQ(run.code, ctl_exit::ok) << run.err.toStdString();
    EXPECT_EQ(run.out, "/send/1/gain 0.5\n/send/2/label Cam\n");
}

TEST_F(DelvoctlTest, SilentDeviceExitsWithOne)
{
    device.setSilent(true);
    CtlTiming quick;
    // A silent device never answers the first exchange either, and ackWait bounds that wait,
    // giving the "no answer from" error.
    quick.ackWait = 100ms;
    const CtlRun run = runCtlWith({"--device", endpoint(), "get", "/x"}, quick);
    EXPECT_EQ(run.code, ctl_exit::noDevice);
    EXPECT_TRUE(run.err.contains("no answer from")) << run.err.toStdString();
}

TEST(Delvoctl, UsageErrorsExitWithTwo)
{
    // These cases fail before any device is reached, so this test has no fixture. Every one exits
    // with the usage code and prints the usage text.
    const QStringList cases[] = {
        {},
        {"get", "/x"},                                  // no device
        {"--device", "[::1", "get", "/x"},             // bad endpoint
        {"--device", "127.0.0.1", "frobnicate"},       // unknown command
        {"--device", "127.0.0.1", "get"},              // missing address
        {"--device", "127.0.0.1", "send", "/x", "b:0g"}, // bad hex
        {"--device", "127.0.0.1", "watch", "--count", "0"},
    };
    for (const QStringList &args : cases) {
        const CtlRun run = runCtlWith(args);
        EXPECT_EQ(run.code, ctl_exit::usage) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("Usage: delvoctl")) << args.join(' ').toStdString();
    }
}

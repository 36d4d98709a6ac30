// delvoctl diagnostics against the simulated device: the report comes out whole and in order, its
// colours removed for a file or pipe and kept on a terminal or with --raw; a report that never
// completes ends in a message and exit 1 once the (shrunk) wait is over.

#include "ctl_command.h"
#include "diagnostics/diagnostics_protocol.h"
#include "sim_device.h"
#include "sim_service.h"
#include "sim_setup.h"
#include "support/ctl_run.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Answers every request with the middle chunk of three only.
class IncompleteReport : public SimService {
public:
    explicit IncompleteReport(SimDevice &device) : _device(device) {}
    // Returns false for any other address, so that message stays unhandled by this service.
    // Requests are counted so the test can check that the client asked only once.
    bool handle(const OscMessage &message) override
    {
        if (message.address != diagnostics_protocol::kShellInfo)
            return false;
        ++requests;
        _device.reply(diagnostics_protocol::kShellInfo, {1, 1, 3, QByteArray("middle")});
        return true;
    }
    int requests = 0;

private:
    SimDevice &_device;
};

// Builds the same run as runCtlOn, but passes true as the last runCtl argument. The test expects
// coloured output from this run, just as with --raw.
CtlRun runOnTerminal(quint16 port, const QStringList &args)
{
    CtlRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // The --device option and its address come first, followed by the test's own arguments.
    const QStringList all = QStringList{QStringLiteral("--device"), QStringLiteral("127.0.0.1:%1").arg(port)} + args;
    run.code = runTask(runCtl(all, out, err, {}, nullptr, true));
    out.flush();
    err.flush();
    return run;
}

} // namespace

TEST(DelvoctlDiagnostics, PrintsTheWholeReportPlainOrInColour)
{
    SimDevice device;
    installDeviceServices(device);
    ASSERT_TRUE(device.start());

    const CtlRun plain = runCtlOn(device.port(), {"diagnostics"});
    ASSERT_EQ(plain.code, ctl_exit::ok) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.startsWith("DELVO system report\n----")) << plain.out.toStdString();
    EXPECT_TRUE(plain.out.contains("firmware  2.4.1+17\n"));
    // The last report line must be present, which shows that every chunk was joined into the
    // output.
    EXPECT_TRUE(plain.out.contains("flash  ERR write verify failed at 0x00a10000, retrying\n")) << "the last chunk too";
    // Output sent to a file or pipe loses its escape sequences and carriage returns, and CRLF
    // endings become plain LF.
    EXPECT_FALSE(plain.out.contains(QChar(0x1B)));
    EXPECT_FALSE(plain.out.contains(u'\r'));

    for (const CtlRun &coloured : {runCtlOn(device.port(), {"diagnostics", "--raw"}), runOnTerminal(device.port(), {"diagnostics"})}) {
        ASSERT_EQ(coloured.code, ctl_exit::ok) << coloured.err.toStdString();
        // Coloured output keeps the device's escape sequences and CRLF line endings unchanged.
        EXPECT_TRUE(coloured.out.startsWith("\x1B[1;36mDELVO\x1B[0m system report\r\n")) << coloured.out.toStdString();
        EXPECT_TRUE(coloured.out.endsWith("\r\n"));
    }

    const CtlRun extra = runCtlOn(device.port(), {"diagnostics", "--raw", "now"});
    EXPECT_EQ(extra.code, ctl_exit::usage);
}

TEST(DelvoctlDiagnostics, AnIncompleteReportEndsInAMessageAndExitOne)
{
    SimDevice device;
    auto service = std::make_unique<IncompleteReport>(device);
    IncompleteReport *incomplete = service.get();
    device.addService(std::move(service));
    ASSERT_TRUE(device.start());

    CtlTiming timing;
    // The 300 ms wait shows up in the message as "0.3 s".
    timing.diagnosticsWait = 300ms;
    const CtlRun run = runCtlOn(device.port(), {"diagnostics"}, timing);
    EXPECT_EQ(run.code, ctl_exit::noDevice);
    EXPECT_EQ(run.err, "delvoctl: no complete diagnostics report within 0.3 s\n");
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Exactly one request: the client waits for the missing chunks instead of asking again.
    EXPECT_EQ(incomplete->requests, 1);
}

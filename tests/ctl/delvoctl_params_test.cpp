// delvoctl params diff against the simulated device: only addresses whose value would change are
// printed, unanswered ones with "-", commands in the file are not even asked about, and nothing on
// the device changes.

#include "ctl_command.h"
#include "sim_device.h"
#include "support/ctl_run.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Fixture: starts the simulated device and, from then on, records the address of every message
// that reaches it with at least one argument, except /sync. Messages without arguments are
// skipped, so an empty list after a run means no value was sent to the device.
class DelvoctlParamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        QObject::connect(&device, &SimDevice::messageReceived, &device, [this](const QString &address, const OscArgs &args) {
            if (!args.isEmpty() && address != "/sync")
                changes << address;
        });
    }

    // Each call writes to the same params.json in the temporary directory, so a later call
    // replaces the earlier file. A failed open is only an EXPECT, so the path is still returned
    // and the command then meets a missing or empty file.
    QString writeFile(const QByteArray &text)
    {
        const QString path = dir.filePath("params.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    CtlRun run(const QStringList &args)
    {
        CtlTiming timing;
        // One attempt with a 100 ms timeout, so the address that never answers adds only about one
        // timeout to the run.
        timing.replyTimeout = 100ms;
        timing.replyAttempts = 1;
        return runCtlOn(device.port(), args, timing);
    }

    SimDevice device;
    QTemporaryDir dir;
    QStringList changes; // messages carrying values the device received
};

} // namespace

TEST_F(DelvoctlParamsTest, DiffPrintsChangedAndUnansweredAddressesThenASummary)
{
    device.setValue("/send/1/gain", {0.3});
    device.setValue("/send/1/label", {"Cam"});
    device.setValue("/output/mode", {2});
    device.setValue("/input/1/crop", {0.1f, 0.2f});
    // Five addresses are compared. /send/1/gain differs (0.3 against 0.5). The label, the mode and
    // the crop pair match; the crop pair matches even though the device holds it as
    // single-precision floats. /output/unanswered has no device value. /config/reset shows up in
    // neither the lines nor the totals.
    const QString path = writeFile(R"({"send": {"1": {"gain": 0.5, "label": "Cam"}},
                                       "output": {"mode": 2, "unanswered": 7},
                                       "input": {"1": {"crop": [0.1, 0.2]}},
                                       "config": {"reset": 1}})");
    const CtlRun result = run({"params", "diff", path});
    EXPECT_EQ(result.code, ctl_exit::ok) << result.err.toStdString();
    // Each printed line is the address, the device's value and the file's value, separated by
    // tabs. A device value of "-" marks an address that got no reply. Unchanged addresses are only
    // counted, never listed.
    EXPECT_EQ(result.out, "/send/1/gain\t0.3\t0.5\n"
                          "/output/unanswered\t-\t7\n"
                          "1 changed, 3 unchanged, 1 unknown\n");
    EXPECT_TRUE(changes.isEmpty()) << changes.join(' ').toStdString();
    EXPECT_EQ(device.value("/send/1/gain"), OscArgs{0.3});
}

TEST_F(DelvoctlParamsTest, AFileThatIsNotAParameterFileIsRefused)
{
    // A top-level JSON array parses but is not an object, so it is refused with the usage exit
    // code rather than the device-failure one.
    const CtlRun result = run({"params", "diff", writeFile("[1, 2]")});
    EXPECT_EQ(result.code, ctl_exit::usage);
    EXPECT_TRUE(result.err.contains("Parameter file must hold a JSON object")) << result.err.toStdString();
    // A file that does not exist also ends with the usage code.
    EXPECT_EQ(run({"params", "diff", dir.filePath("missing.json")}).code, ctl_exit::usage);
}

// delvoctl lut ... against the simulated device: a colour page exported to a file goes back up as
// send 1's LUT, status and clear follow it, and failures print the colour card's words with exit 1.

#include "colour/cube_lut.h"
#include "ctl_command.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/ctl_run.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Shortens the flash and colour LUT waits so failing runs end quickly.
CtlTiming fastTiming()
{
    CtlTiming t;
    t.flash.reply = 150ms;
    t.flash.eraseVerify = 300ms;
    t.colorLut.query = 150ms;
    t.colorLut.eraseApply = 300ms;
    return t;
}

class DelvoctlLutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installDeviceServices(device);
        ASSERT_TRUE(device.start());
        ASSERT_TRUE(dir.isValid());
    }

    CtlRun run(const QStringList &args) { return runCtlOn(device.port(), args, fastTiming()); }
    QString file(const QString &name, const QByteArray &bytes = {})
    {
        const QString path = fileIn(dir, name, bytes);
        EXPECT_FALSE(path.isEmpty()) << "cannot write " << name.toStdString();
        return path;
    }

    SimDevice device;
    QTemporaryDir dir;
};

} // namespace

TEST_F(DelvoctlLutTest, ExportedPageGoesBackUpAsTheActiveLutUntilCleared)
{
    // Before any import, status prints "none".
    EXPECT_EQ(run({"lut", "status"}).out, "none\n");

    const QString exported = file("delvo-send2.cube");
    // Exports send 2's colour page as a 33-point cube titled with the send number. A neutral page
    // samples back as its input, so 0.25 and 0.75 come out unchanged.
    const CtlRun exportRun = run({"lut", "export", "--send", "2", exported});
    ASSERT_EQ(exportRun.code, ctl_exit::ok) << exportRun.err.toStdString();
    EXPECT_EQ(exportRun.out, "exported " + exported + "\n");
    QFile written(exported);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const CubeLut lut = CubeLut::parse(QByteArrayView(written.readAll()));
    EXPECT_EQ(lut.size, 33);
    EXPECT_EQ(lut.title, "DELVO send 2 color page");
    const auto sampled = lut.sample(0.25, 0.5, 0.75);
    EXPECT_NEAR(sampled[0], 0.25, 1e-6) << "a neutral page is the identity";
    EXPECT_NEAR(sampled[2], 0.75, 1e-6);

    // The LUT takes its name from the file's base name, "delvo-send2". It is resampled from 33^3
    // to 17^3 before upload, and progress goes to stderr.
    const CtlRun importRun = run({"lut", "import", exported});
    ASSERT_EQ(importRun.code, ctl_exit::ok) << importRun.err.toStdString();
    EXPECT_EQ(importRun.out, QString::fromUtf8("LUT \"delvo-send2\" active — grade wheels are bypassed\n"));
    EXPECT_TRUE(importRun.err.startsWith(QString::fromUtf8("uploading \"delvo-send2\" (33^3 → 17^3)…\n")))
        << importRun.err.toStdString();
    EXPECT_TRUE(importRun.err.endsWith("Upload LUT \"delvo-send2\": 100%\n")) << importRun.err.toStdString();
    // status now prints the active LUT's name.
    EXPECT_EQ(run({"lut", "status"}).out, "delvo-send2\n");

    // clear removes the imported LUT, and status goes back to "none".
    const CtlRun clear = run({"lut", "clear"});
    EXPECT_EQ(clear.code, ctl_exit::ok);
    EXPECT_EQ(clear.out, QString::fromUtf8("imported LUT cleared — grade wheels re-engaged\n"));
    EXPECT_EQ(run({"lut", "status"}).out, "none\n");
}

TEST_F(DelvoctlLutTest, FailuresPrintTheCardsWordsAndUsageErrorsExitTwo)
{
    const struct {
        QStringList args;
        QString errStart;
    } failures[] = {
        {{"lut", "import", file("short.cube", "LUT_3D_SIZE 2\n" + QByteArray("0 0 0\n").repeated(7))},
         "import failed: bad .cube: size 2, 21 values (want 24)\n"},
        {{"lut", "import", file("missing.cube")}, "import failed: Exception: Cannot read "},
        {{"lut", "export", "--send=1", dir.filePath("no/such/dir/x.cube")}, "export failed: Exception: Cannot write "},
    };
    for (const auto &f : failures) {
        const CtlRun r = run(f.args);
        EXPECT_EQ(r.code, ctl_exit::noDevice) << f.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(f.errStart)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(run({"lut", "status"}).out, "none\n") << "nothing was applied";

    // Cases: no subcommand, an export without --send, send 4 (out of range), no target file,
    // --send given twice, an import without a file, an extra operand to status, and an unknown
    // subcommand.
    const QStringList usageErrors[] = {
        {"lut"},
        {"lut", "export", "x.cube"},
        {"lut", "export", "--send", "4", "x.cube"},
        {"lut", "export", "--send", "1"},
        {"lut", "export", "--send", "1", "--send", "2", "x.cube"},
        {"lut", "import"},
        {"lut", "status", "x"},
        {"lut", "apply"},
    };
    for (const QStringList &args : usageErrors)
        EXPECT_EQ(run(args).code, ctl_exit::usage) << args.join(' ').toStdString();
}

// delvoctl font ... and preset ... against the seeded simulated device: the listings' lines, the
// round trip through files, the flows' exact messages on stderr with exit 1, and usage errors.

#include "ctl_command.h"
#include "nor_flash.h"
#include "seed_flash.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/ctl_run.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Shortens the flash and asset waits so that runs ending in an error return quickly instead of
// waiting out the default timeouts.
CtlTiming fastTiming()
{
    CtlTiming t;
    t.flash.reply = 150ms;
    t.flash.eraseVerify = 300ms;
    t.assets.query = 150ms;
    t.assets.loadSave = 300ms;
    t.assets.renameDelete = 300ms;
    return t;
}

// A file with a TrueType table directory that names "glyf".
QByteArray ttf(qsizetype size)
{
    QByteArray f(size, '\0');
    // Byte 5 is the low byte of the big-endian table count at offset 4, so the header declares one
    // table. Its record starts at offset 12 with the four-byte tag. All other bytes stay zero, and
    // size sets the file length.
    f[5] = 1;
    f.replace(12, 4, "glyf");
    return f;
}

class DelvoctlAssetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The flash is seeded before the services are installed and the device starts, so every
        // test begins with the seeded fonts and presets.
        seedFlash(*flash);
        installFlashServices(device, flash);
        ASSERT_TRUE(device.start());
        ASSERT_TRUE(dir.isValid());
    }

    CtlRun run(const QStringList &args) { return runCtlOn(device.port(), args, fastTiming()); }
    // fileIn returns an empty path when it cannot write the file. The test continues, and the
    // empty path then fails the command.
    QString file(const QString &name, const QByteArray &bytes = {})
    {
        const QString path = fileIn(dir, name, bytes);
        EXPECT_FALSE(path.isEmpty()) << "cannot write " << name.toStdString();
        return path;
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // An unreadable file gives an empty array, so a download that wrote nothing fails the
        // comparison with the uploaded bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // This pointer is shared with the installed services, so a test can change the flash directly
    // under the running device, as the erase below does.
    std::shared_ptr<NorFlash> flash = std::make_shared<NorFlash>();
    SimDevice device;
    QTemporaryDir dir;
};

} // namespace

TEST_F(DelvoctlAssetsTest, FontUploadWithDefaultNamesListsAndDownloadsBack)
{
    const CtlRun before = run({"font", "list"});
    ASSERT_EQ(before.code, ctl_exit::ok) << before.err.toStdString();
    const QStringList seeded = before.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(seeded.isEmpty());
    // Each listing line has four tab-separated fields: index, family, size in bytes and variant.
    EXPECT_EQ(seeded[0].split('\t').size(), 4) << seeded[0].toStdString();

    const QByteArray font = ttf(2000);
    // Without options, the family and variant come from the file name: "Inter-Bold-Italic" gives
    // family "Inter" and variant "Bold Italic". Progress goes to stderr and the summary to stdout.
    const CtlRun upload = run({"font", "upload", file("Inter-Bold-Italic.ttf", font)});
    ASSERT_EQ(upload.code, ctl_exit::ok) << upload.err.toStdString();
    EXPECT_EQ(upload.out, QString::fromUtf8("Upload font \"Inter\" — done\n"));
    EXPECT_TRUE(upload.err.endsWith("Upload font \"Inter\": 100%\n")) << upload.err.toStdString();

    // --family takes its value as the next argument, and --variant takes it after "=". Both forms
    // are accepted.
    const CtlRun named = run({"font", "upload", file("x.ttf", font), "--family", "Open Sans", "--variant=Semi Bold"});
    ASSERT_EQ(named.code, ctl_exit::ok) << named.err.toStdString();

    const QStringList after = run({"font", "list"}).out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(after.size(), seeded.size() + 2);
    // New fonts are appended after the seeded ones and keep counting: with three seeded fonts,
    // "Inter" gets index 3 and "Open Sans" index 4.
    EXPECT_EQ(after[seeded.size()], QStringLiteral("%1\tInter\t2000\tBold Italic").arg(seeded.size()));
    EXPECT_EQ(after.last(), QStringLiteral("%1\tOpen Sans\t2000\tSemi Bold").arg(seeded.size() + 1));

    const QString target = file("back.ttf");
    const CtlRun download = run({"font", "download", QString::number(seeded.size()), target});
    ASSERT_EQ(download.code, ctl_exit::ok) << download.err.toStdString();
    EXPECT_EQ(download.out, QStringLiteral("saved %1 (2000 bytes)\n").arg(target));
    EXPECT_EQ(read(target), font);

    // Deleting a seeded font at index 0 leaves seeded + 2 - 1 entries.
    ASSERT_EQ(run({"font", "delete", "0"}).code, ctl_exit::ok);
    EXPECT_EQ(run({"font", "list"}).out.split('\n', Qt::SkipEmptyParts).size(), seeded.size() + 1);
}

TEST_F(DelvoctlAssetsTest, FontErrorsUseTheFlowsWordsAndExitOne)
{
    // Each row expects exit 1 (ctl_exit::noDevice), the exact stderr text and nothing on stdout. A
    // 100000-byte font shows as 97 KiB because 100000 / 1024 = 97.66 is cut down. The 5 MiB file
    // is refused by the file-size check, which prints the size in MB with one decimal.
    const struct {
        QStringList args;
        QString err;
    } cases[] = {
        {{"font", "upload", file("Huge.ttf", ttf(100000))},
         QString::fromUtf8("Font upload: font is 97 KiB — the device holds 48 KiB per font. Subset it first with "
                           "tools/fonts/glyphtool add (it strips to ASCII).\n")},
        {{"font", "upload", file("Cff.otf", QByteArray(2000, 'x'))},
         QString::fromUtf8("Font upload: font has no TrueType glyf outlines (OTF/CFF?) — convert to .ttf first "
                           "(glyphtool rejects these too).\n")},
        {{"font", "delete", "99"}, "no font 99\n"},
        {{"font", "upload", file("Giant.ttf", QByteArray(5 * 1024 * 1024, '\0'))},
         "Font upload: Giant.ttf is 5.0 MB, too large for a font file (at most 4.0 MB)\n"},
    };
    for (const auto &c : cases) {
        const CtlRun r = run(c.args);
        EXPECT_EQ(r.code, ctl_exit::noDevice) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(r.out.isEmpty());
    }

    // After the first 0x1000 bytes are erased, the font store cannot be read. Upload reports this
    // through the flow's exception text, while delete prints the bare message.
    flash->erase(0, 0x1000); // no trusted blob any more
    const CtlRun upload = run({"font", "upload", file("Ok.ttf", ttf(500))});
    EXPECT_EQ(upload.code, ctl_exit::noDevice);
    EXPECT_EQ(upload.err, "Upload font \"Ok\" failed: Exception: device font store unreadable\n");
    EXPECT_EQ(run({"font", "delete", "0"}).err, "font store unreadable\n");
}

TEST_F(DelvoctlAssetsTest, PresetCommandsRoundTripThroughAFile)
{
    const CtlRun list = run({"preset", "list"});
    ASSERT_EQ(list.code, ctl_exit::ok) << list.err.toStdString();
    const QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
    // The seeded flash holds two presets: slot 0 "Studio", which covers the full system, and one
    // that covers /send/1.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("0\tStudio\t")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("\tfull system"));
    EXPECT_TRUE(lines[1].endsWith("\t/send/1"));

    const CtlRun save = run({"preset", "save", "Snap"});
    ASSERT_EQ(save.code, ctl_exit::ok) << save.err.toStdString();
    EXPECT_TRUE(save.out.startsWith("saved \"Snap\" (")) << save.out.toStdString();

    const QString spre = file("snap.spre");
    // After the save, the test expects slot 2 to hold "Snap", after the two seeded presets.
    const CtlRun download = run({"preset", "download", "2", spre});
    ASSERT_EQ(download.code, ctl_exit::ok) << download.err.toStdString();
    QByteArray bytes = read(spre);
    ASSERT_GE(bytes.size(), 104);

    // "Snap" is deleted first, so the upload recreates it from the file under the name stored in
    // it.
    ASSERT_EQ(run({"preset", "delete", "Snap"}).code, ctl_exit::ok);
    const CtlRun upload = run({"preset", "upload", spre});
    ASSERT_EQ(upload.code, ctl_exit::ok) << upload.err.toStdString();
    EXPECT_EQ(upload.out, "uploaded \"Snap\"\n");

    const CtlRun load = run({"preset", "load", "Snap"});
    EXPECT_EQ(load.code, ctl_exit::ok) << load.err.toStdString();
    EXPECT_TRUE(load.out.startsWith("loaded \"Snap\" (")) << load.out.toStdString();
    // After the rename, loading "Snap" fails. Renaming "Shot" onto the existing "Studio" fails
    // with the device's own code.
    EXPECT_EQ(run({"preset", "rename", "Snap", "Shot"}).code, ctl_exit::ok);

    const struct {
        QStringList args;
        QString err;
    } failures[] = {
        {{"preset", "load", "Snap"}, "load failed (-2)\n"},
        {{"preset", "rename", "Shot", "Studio"}, "rename failed (-5)\n"},
        {{"preset", "upload", file("bad.spre", QByteArray(200, 'x'))}, "not a .spre file\n"},
        {{"preset", "upload", file("giant.spre", QByteArray(300 * 1024, 'x'))},
         "giant.spre is 300.0 KB, too large for a preset file (at most 256.0 KB)\n"},
        {{"preset", "download", "30", file("none.spre")}, "no preset in slot 30\n"},
    };
    for (const auto &f : failures) {
        const CtlRun r = run(f.args);
        EXPECT_EQ(r.code, ctl_exit::noDevice) << f.args.join(' ').toStdString();
        EXPECT_EQ(r.err, f.err);
    }
}

TEST_F(DelvoctlAssetsTest, WrongOperandsAreUsageErrors)
{
    // Each list is either missing an operand or option value, has an extra operand, has an index
    // that is not a number or is negative, or names an unknown subcommand.
    for (const QStringList &args : QList<QStringList>{{"font"},
                                                      {"font", "list", "extra"},
                                                      {"font", "upload"},
                                                      {"font", "upload", "a.ttf", "--family"},
                                                      {"font", "delete", "x"},
                                                      {"font", "download", "1"},
                                                      {"preset", "load"},
                                                      {"preset", "rename", "a"},
                                                      {"preset", "download", "-1", "f"},
                                                      {"preset", "format"}}) {
        const CtlRun r = run(args);
        EXPECT_EQ(r.code, ctl_exit::usage) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Usage: delvoctl"));
    }
}

// delvoctl sprite against the simulated device over loopback: the list, an upload, a delete, a
// download, and the texts and exit codes of failures.

#include "ctl_command.h"
#include "nor_flash.h"
#include "seed_flash.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/ctl_run.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Fixture: seeds a NOR flash, installs the flash services on the device and starts it. The flash
// is handed over as a shared_ptr, so the services and the test use the same flash object.
class DelvoctlSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seedFlash(*flash); // "ring" 32 x 32 and "arrow" 64 x 16
        installFlashServices(device, flash);
        ASSERT_TRUE(device.start());
        ASSERT_TRUE(dir.isValid());
    }

    CtlRun run(QStringList args)
    {
        CtlTiming timing;
        timing.flash.reply = 200ms;
        timing.flash.eraseVerify = 200ms;
        // Every call goes through the device endpoint and the "sprite" command. The flash reply
        // and erase-verify waits are cut to 200 ms, so the silent-erase case fails quickly.
        return runCtlWith(QStringList{"--device", QStringLiteral("127.0.0.1:%1").arg(device.port()), "sprite"} + args, timing);
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    std::shared_ptr<NorFlash> flash = std::make_shared<NorFlash>();
    SimDevice device;
    QTemporaryDir dir;
};

} // namespace

TEST_F(DelvoctlSpriteTest, ListsUploadsDeletesAndDownloads)
{
    // The list columns are index, name, byte size and width x height, with the two seeded sprites
    // at indices 0 and 1.
    EXPECT_EQ(run({"list"}).out, "0\tring\t512\t32 x 32\n1\tarrow\t512\t64 x 16\n");

    // A 40 x 8 image is listed as 64 x 8 after the upload, so the width is padded. The sprite's
    // name is the file's base name, with its space kept. Progress percentages go to stderr, from
    // 0% to 100%, and only the final "done" line goes to stdout.
    QImage image(40, 8, QImage::Format_RGBA8888);
    image.fill(QColor(10, 200, 90));
    ASSERT_TRUE(image.save(path("New Logo.png")));
    const CtlRun upload = run({"upload", path("New Logo.png")});
    EXPECT_EQ(upload.code, ctl_exit::ok) << upload.err.toStdString();
    EXPECT_EQ(upload.out, "Upload sprite \"New Logo\" — done\n");
    EXPECT_TRUE(upload.err.startsWith("Upload sprite \"New Logo\" 0%\n")) << upload.err.toStdString();
    EXPECT_TRUE(upload.err.endsWith("Upload sprite \"New Logo\" 100%\n")) << upload.err.toStdString();

    // Deleting index 0 removes "ring", and the remaining sprites move down: "arrow" becomes 0 and
    // the new upload becomes 1.
    const CtlRun deleted = run({"delete", "0"});
    EXPECT_EQ(deleted.code, ctl_exit::ok) << deleted.err.toStdString();
    EXPECT_EQ(run({"list"}).out, "0\tarrow\t512\t64 x 16\n1\tNew Logo\t256\t64 x 8\n");

    // The download keeps the padded 64 x 8 size. Column 0 comes from the uploaded opaque pixels,
    // while column 50 lies in the padding past the original 40 columns.
    const CtlRun download = run({"download", "1", path("out.png")});
    EXPECT_EQ(download.code, ctl_exit::ok) << download.err.toStdString();
    const QImage back(path("out.png"));
    ASSERT_EQ(back.size(), QSize(64, 8));
    EXPECT_EQ(back.pixelColor(0, 0).alpha(), 255);
    EXPECT_EQ(back.pixelColor(50, 0).alpha(), 0) << "padding is transparent";
    // The confirmation names the path and the size of the written file in bytes.
    EXPECT_EQ(download.out, QStringLiteral("saved %1 (%2 bytes)\n").arg(path("out.png")).arg(QFile(path("out.png")).size()));
}

// Each failure exits with ctl_exit::noDevice, whether the device refused the operation, the sprite
// did not exist or the local file could not be decoded.
TEST_F(DelvoctlSpriteTest, FailuresPrintTheNoticeAndExitWithOne)
{
    const CtlRun badIndex = run({"delete", "5"});
    EXPECT_EQ(badIndex.code, ctl_exit::noDevice);
    EXPECT_TRUE(badIndex.err.endsWith("Delete sprite failed: Exception: bad index\n")) << badIndex.err.toStdString();

    // An index with no sprite is reported without writing any output file.
    const CtlRun missing = run({"download", "9", path("none.png")});
    EXPECT_EQ(missing.code, ctl_exit::noDevice);
    EXPECT_EQ(missing.err, "delvoctl: no sprite 9\n");
    EXPECT_FALSE(QFile::exists(path("none.png")));

    QFile junk(path("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    // The upload of bytes that do not decode as an image fails with an Exception message.
    const CtlRun undecodable = run({"upload", path("junk.png")});
    EXPECT_EQ(undecodable.code, ctl_exit::noDevice);
    EXPECT_TRUE(undecodable.err.startsWith("delvoctl: Exception: ")) << undecodable.err.toStdString();

    // The connection has no context object and stays active for the rest of the test. The first
    // erase request makes the device silent, so the delete's erase step never gets a reply and
    // ends in TimeoutException.
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) {
        if (address == "/assets/fonts/nor/erase")
            device.setSilent(true);
    });
    const CtlRun silent = run({"delete", "0"});
    EXPECT_EQ(silent.code, ctl_exit::noDevice);
    EXPECT_TRUE(silent.err.endsWith("Delete sprite failed: TimeoutException: no reply to /assets/fonts/nor/erase\n"))
        << silent.err.toStdString();
}

TEST_F(DelvoctlSpriteTest, WrongOperandsAreUsageErrors)
{
    // The usage cases are: no subcommand, an extra operand to list, a negative index, a
    // non-numeric index, a download without an output path, and an unknown subcommand.
    for (const QStringList &args : {QStringList{}, QStringList{"list", "x"}, QStringList{"delete", "-1"},
                                    QStringList{"delete", "one"}, QStringList{"download", "1"}, QStringList{"rename"}}) {
        const CtlRun r = run(args);
        EXPECT_EQ(r.code, ctl_exit::usage) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("wrong operands for sprite")) << r.err.toStdString();
    }
}

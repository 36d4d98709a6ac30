// delvoctl's flash, usage and firmware commands against the simulated device over loopback: what
// they print, the files they write, and their exit codes.

#include "assets/flash_map.h"
#include "ctl_command.h"
#include "firmware_service.h"
#include "mcuboot_image.h"
#include "nor_flash.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Output is held as std::string so it can be streamed straight into gtest failure messages.
struct CtlRun {
    int code = -1;
    std::string out;
    std::string err;
};

CtlTiming quickTiming()
{
    CtlTiming t;
    // Shortens the flash and usage waits and all three firmware acknowledgement waits, so failure
    // paths finish fast.
    t.flash = {.reply = 300ms, .eraseVerify = 300ms};
    t.usage = {.quiet = 150ms, .checkInterval = 20ms};
    t.firmware.beginAck = t.firmware.chunkAck = t.firmware.endAck = 500ms;
    return t;
}

// No --device is added here: every caller builds its arguments with on().
CtlRun runCtlWith(const QStringList &args)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    CtlRun run;
    run.code = runTask(runCtl(args, outStream, errStream, quickTiming()));
    outStream.flush();
    errStream.flush();
    run.out = out.toStdString();
    run.err = err.toStdString();
    return run;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // On failure this returns the marker "unreadable" instead of an empty array, so a missing file
    // shows a clear value in the failed comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    // The name is always image.bin, so each call overwrites the previous image in the directory.
    const QString path = dir.filePath("image.bin");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

class DelvoctlFlashTest : public ::testing::Test {
protected:
    void start(FirmwareSettings firmware = {})
    {
        installFlashServices(device, flash);
        // rebootTime is forced to 50 ms for every caller, so the firmware version check after an
        // update does not wait long.
        firmware.rebootTime = 50ms;
        device.addService(std::make_unique<FirmwareService>(device, firmware));
        // Tests that need no flash service skip start() and call device.start() themselves.
        ASSERT_TRUE(device.start());
    }
    QStringList on(QStringList command) const
    {
        return QStringList{"--device", QStringLiteral("127.0.0.1:%1").arg(device.port())} + command;
    }

    std::shared_ptr<NorFlash> flash = std::make_shared<NorFlash>();
    SimDevice device;
    QTemporaryDir dir;
};

} // namespace

TEST_F(DelvoctlFlashTest, FlashReadCopiesTheRangeIntoAFile)
{
    start();
    QByteArray data(2000, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    ASSERT_EQ(flash->write(0x800010, data), NorFlash::WriteResult::written);
    const QString path = dir.filePath("dump.bin");

    const CtlRun run = runCtlWith(on({"flash", "read", "0x800010", "2000", path}));
    EXPECT_EQ(run.code, ctl_exit::ok) << run.err;
    EXPECT_EQ(readFile(path), data);
    EXPECT_EQ(run.out, "2000 bytes written to " + path.toStdString() + "\n");
    EXPECT_NE(run.err.find("flash read: 100%"), std::string::npos) << run.err;
}

TEST_F(DelvoctlFlashTest, FailuresExitWithTheirMessage)
{
    start();
    // 0xFFFFFF is 16777215, and 2 bytes there would end at 16777217, past the 16777216-byte flash.
    // The read is refused and no output file is created.
    const CtlRun outside = runCtlWith(on({"flash", "read", "0xFFFFFF", "2", dir.filePath("x")}));
    EXPECT_EQ(outside.code, ctl_exit::noDevice);
    EXPECT_EQ(outside.err,
              "delvoctl: Exception: NOR read out of range: 2 bytes at 16777215 do not fit the 16777216-byte flash\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));

    // 64 bytes of 'x' have no MCUboot header, so the update stops before anything is sent.
    const CtlRun notImage = runCtlWith(on({"firmware", "update", writeFile(dir, QByteArray(64, 'x'))}));
    EXPECT_EQ(notImage.code, ctl_exit::noDevice);
    EXPECT_EQ(notImage.err,
              "delvoctl: The selected file is not a valid DELVO firmware image (missing MCUboot header).\n");
}

TEST_F(DelvoctlFlashTest, MalformedReadReplyIsReportedAsTheFlashClientSaysIt)
{
    // A device without the flash service stores the request and reports it back: two arguments.
    ASSERT_TRUE(device.start());
    const CtlRun run = runCtlWith(on({"flash", "read", "0", "10", dir.filePath("x")}));
    EXPECT_EQ(run.code, ctl_exit::noDevice);
    // The stored request comes back as the reply, so the client prints its arguments [0, 10] as
    // the malformed reply.
    EXPECT_EQ(run.err, "delvoctl: Exception: NOR read failed at 0: [0, 10]\n");
}

TEST_F(DelvoctlFlashTest, BadOperandsAreUsageErrors)
{
    start();
    // Cases: bad hex digits, a negative address, a bare "0x", a missing operand, a write
    // subcommand, an operand to usage, an update without a file, and an unknown firmware
    // subcommand.
    const QStringList cases[] = {
        {"flash", "read", "0xZZ", "10", "f"},
        {"flash", "read", "-5", "10", "f"},
        {"flash", "read", "0x", "10", "f"},
        {"flash", "read", "10", "f"},
        {"flash", "write", "0", "1", "f"},
        {"usage", "all"},
        {"firmware", "update"},
        {"firmware", "install", "f"},
    };
    for (const QStringList &c : cases) {
        SCOPED_TRACE(c.join(' ').toStdString());
        EXPECT_EQ(runCtlWith(on(c)).code, ctl_exit::usage);
    }
}

TEST_F(DelvoctlFlashTest, UsagePrintsOneLinePerRegion)
{
    start();
    const CtlRun run = runCtlWith(on({"usage"}));
    EXPECT_EQ(run.code, ctl_exit::ok) << run.err;
    // Each line is region, 0 and capacity on an unseeded flash. The presets capacity is 24 *
    // 0x4000 + 12 * 0x40000 = 393216 + 3145728 = 3538944 bytes.
    const std::string expected = QStringLiteral("fonts\t0\t%1\nsprites\t0\t%2\npresets\t0\t%3\n")
                                     .arg(flash_map::kFontBlobMaxBytes)
                                     .arg(flash_map::kSpriteRegionBytes)
                                     .arg(24 * 0x4000 + 12 * 0x40000)
                                     .toStdString();
    EXPECT_EQ(run.out, expected);
}

TEST_F(DelvoctlFlashTest, FirmwareUpdateSendsTheImage)
{
    start();
    mcuboot::ImageContents contents;
    contents.payload = QByteArray(9000, '\x5a');
    // Version {4, 2, 0, 1} is reported by the device as "4.2.0+1" once it has rebooted.
    contents.version = {4, 2, 0, 1};
    const QByteArray image = mcuboot::buildImage(contents);

    const CtlRun run = runCtlWith(on({"firmware", "update", writeFile(dir, image)}));
    EXPECT_EQ(run.code, ctl_exit::ok) << run.err;
    EXPECT_EQ(run.out, QStringLiteral("firmware sent (%1 bytes); the device is rebooting\n").arg(image.size()).toStdString());
    EXPECT_NE(run.err.find("firmware upload: 100%"), std::string::npos) << run.err;
    // The device applies the version only after rebootTime, so the test polls instead of checking
    // at once.
    ASSERT_TRUE(waitUntil([&] { return device.value("/device/fw_version") == OscArgs{"4.2.0+1"}; }));
}

TEST_F(DelvoctlFlashTest, FirmwareDeviceErrorExitsWithItsText)
{
    FirmwareSettings failing;
    // The firmware service fails when it receives chunk 1.
    failing.errorAtChunk = 1;
    start(failing);
    mcuboot::ImageContents contents;
    contents.payload = QByteArray(9000, '\x5a');
    const CtlRun run = runCtlWith(on({"firmware", "update", writeFile(dir, mcuboot::buildImage(contents))}));
    EXPECT_EQ(run.code, ctl_exit::noDevice);
    // find is used instead of equality because upload progress is printed to stderr before the
    // error.
    EXPECT_NE(run.err.find("delvoctl: Flash write failed at chunk 1\n"), std::string::npos) << run.err;
}

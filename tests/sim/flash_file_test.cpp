// A simulated device keeps its flash in a file between runs: a new file starts seeded or erased,
// a wrong file is refused, and what the controller wrote is there after a restart.

#include "flash_fixture.h"
#include "nor_flash_file.h"
#include "sim_setup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

SimSetup flashOnlySetup(const QString &path, bool seed)
{
    SimSetup setup;
    setup.flash.path = path;
    setup.flash.seed = seed;
    return setup;
}

} // namespace

TEST(FlashFile, WhatTheControllerWroteSurvivesARestart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("flash.bin");
    const QByteArray blob("kept across runs");
    {
        FlashBench bench; // the bench's services write; the file follows the shared flash
        NorFlashFile file(bench.flash, path, std::chrono::milliseconds(10));
        EXPECT_EQ(file.load(), NorFlashFile::LoadResult::missing);
        ASSERT_TRUE(bench.writeBlob(0xC80000, blob));
        ASSERT_TRUE(waitUntil([&] { return !file.hasUnsavedChanges(); })) << "saved once the transfer went quiet";
        EXPECT_EQ(QFile(path).size(), NorFlash::kSizeBytes);
    }
    {
        SimDevice device; // a whole device this time, started from the file
        installDeviceServices(device, flashOnlySetup(path, true));
        ASSERT_TRUE(device.start());
        RawPeer peer;
        peer.sendTo(osc::encodeMessage(u"/assets/fonts/nor/read", OscArgs{0xC80000, blob.size()}), device.port());
        ASSERT_TRUE(waitUntil([&] { return !peer.arrivals.empty(); }));
        OscMessage reply;
        ASSERT_TRUE(osc::decodeMessage({peer.arrivals[0].bytes.constData(), size_t(peer.arrivals[0].bytes.size())}, reply));
        EXPECT_EQ(reply.args.value(2).toBytes(), blob);
        peer.sendTo(osc::encodeMessage(u"/assets/fonts/count", {}), device.port());
        ASSERT_TRUE(waitUntil([&] { return peer.arrivals.size() == 2; }));
        ASSERT_TRUE(osc::decodeMessage({peer.arrivals[1].bytes.constData(), size_t(peer.arrivals[1].bytes.size())}, reply));
        EXPECT_EQ(reply.args, OscArgs{0}) << "an existing file is never seeded over";
    }
}

TEST(FlashFile, ChangesAreSavedWhenTheDeviceGoesAway)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("flash.bin");
    {
        SimDevice device;
        installDeviceServices(device, flashOnlySetup(path, true));
        // The seeded blobs were written into a new file's flash; the save waits for quiet or the end.
    }
    auto flash = std::make_shared<NorFlash>();
    NorFlashFile file(flash, path);
    ASSERT_EQ(file.load(), NorFlashFile::LoadResult::loaded);
    EXPECT_EQ(flash->view(0, 4), QByteArrayView("DVTF")) << "the seeded flash was saved";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"flash.bin"}) << "no temporary file left behind";
}

TEST(FlashFile, RefusesAFileOfAnotherSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("short.bin");
    QFile short_(path);
    ASSERT_TRUE(short_.open(QIODevice::WriteOnly));
    short_.write(QByteArray(4096, char(0xFF)));
    short_.close();

    SimDevice device;
    EXPECT_THROW(installDeviceServices(device, flashOnlySetup(path, true)), FlashFileError);
    EXPECT_EQ(QFile(path).size(), 4096) << "the refused file is left as it was";
}

// The seeded flash a new simulated device starts with: real ASCII TrueType fonts under the
// device's 48 KiB limit, two sprites and two presets, all visible through the catalog queries.

#include "flash_fixture.h"
#include "seed_flash.h"
#include "sim_setup.h"

#include <QtEndian>

namespace {

// The controller's check before an upload: a TrueType table directory that lists "glyf".
bool hasGlyfTable(const QByteArray &font)
{
    // A TrueType header needs 12 bytes: a 4-byte version, then the big-endian table count at
    // offset 4.
    if (font.size() < 12)
        return false;
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    // Directory records are 16 bytes each, starting at offset 12, with the tag first. Record i is
    // read only if its whole 16 bytes are present, so record 0 needs at least 28 bytes.
    for (int i = 0; i < tables && font.size() >= 16 * i + 28; ++i) {
        if (font.mid(12 + 16 * i, 4) == "glyf")
            return true;
    }
    return false;
}

// Reads a range in pieces of at most kChunkBytes, with a shorter last piece. A range of 2.5 chunks
// takes three requests. Each reply carries the bytes as its third argument.
QByteArray readOverUdp(FlashBench &bench, qint64 address, qint64 length)
{
    QByteArray out;
    for (qint64 done = 0; done < length; done += FlashService::kChunkBytes) {
        const qint64 count = std::min<qint64>(FlashService::kChunkBytes, length - done);
        out += bench.ask("/assets/fonts/nor/read", {address + done, count}).value(2).toBytes();
    }
    return out;
}

} // namespace

TEST(SeededFlash, HoldsRealFontsSpritesAndPresets)
{
    auto flash = std::make_shared<NorFlash>();
    seedFlash(*flash);
    FlashBench bench(flash);

    // Each font needs an info reply with three separated parts and a five-value entry: index,
    // family, variant, offset and length.
    const qint64 fonts = bench.ask("/assets/fonts/count").value(0).toInt();
    ASSERT_GE(fonts, 2);
    QStringList families;
    for (int i = 0; i < fonts; ++i) {
        const OscArgs info = bench.ask("/assets/fonts/info", {i});
        EXPECT_EQ(info.value(1).toString().split(QChar(0x1F)).size(), 3) << "family, variant, sizes";
        const OscArgs entry = bench.ask("/assets/fonts/entry", {i});
        ASSERT_EQ(entry.size(), 5);
        families << entry[1].toString() + " " + entry[2].toString();
        const qint64 offset = entry[3].toInt();
        const qint64 length = entry[4].toInt();
        EXPECT_EQ(offset % 4, 0);
        EXPECT_GT(length, 1000);
        EXPECT_LE(length, 49152) << "the device holds at most 48 KiB per font";
        const QByteArray file = readOverUdp(bench, offset, length);
        // 00 01 00 00 is the TrueType version tag at the start of the file.
        EXPECT_EQ(file.left(4), QByteArray("\x00\x01\x00\x00", 4)) << "a TrueType file";
        EXPECT_TRUE(hasGlyfTable(file)) << qPrintable(families.last());
    }
    // removeDuplicates returns how many entries it dropped, so 0 means every family and variant
    // pair is distinct.
    EXPECT_EQ(families.removeDuplicates(), 0);

    EXPECT_EQ(bench.askText("/assets/sprites/count"), "[2]");
    EXPECT_EQ(bench.askText("/assets/sprites/info", {0}), "[0, ring, 32, 32]");
    EXPECT_EQ(bench.askText("/assets/sprites/info", {1}), "[1, arrow, 64, 16]");
    EXPECT_EQ(bench.askText("/assets/presets/count"), "[2]");
    EXPECT_EQ(bench.askText("/assets/presets/info", {0}).section(", ", 0, 3), "[0, 0, Studio, /");
    // This seeded preset restores two values.
    EXPECT_EQ(bench.askText("/assets/presets/load", {"Warm send 1"}), "[Warm send 1, 2]");
}

TEST(SeededFlash, ADeviceSeedsOnlyOnRequest)
{
    // Each pass builds its own device from a SimSetup, differing only in the seed flag. A raw peer
    // asks for the sprite count, which is 0 without seeding and 2 with it.
    for (const bool seed : {false, true}) {
        SimDevice device;
        SimSetup setup;
        setup.flash.seed = seed;
        installDeviceServices(device, setup);
        ASSERT_TRUE(device.start());
        RawPeer peer;
        peer.sendTo(osc::encodeMessage(u"/assets/sprites/count", {}), device.port());
        ASSERT_TRUE(waitUntil([&] { return !peer.arrivals.empty(); }));
        OscMessage reply;
        // Only the first datagram that arrives is decoded as the reply.
        ASSERT_TRUE(osc::decodeMessage({peer.arrivals[0].bytes.constData(), size_t(peer.arrivals[0].bytes.size())}, reply));
        EXPECT_EQ(reply.args, OscArgs{seed ? 2 : 0});
    }
}

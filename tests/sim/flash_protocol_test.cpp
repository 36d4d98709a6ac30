// The flash protocol of the simulated device over UDP: CRC figures, erase granularity, the NOR
// write rule, chunked transfers, and error replies for every request the device must not trust.

#include "flash_fixture.h"

#include <QRandomGenerator>

#include <climits>

namespace {

// Each flash request is answered on its own address, which is how FlashBench::ask tells a
// request's reply apart from the others.
const QString kRead = QStringLiteral("/assets/fonts/nor/read");
const QString kErase = QStringLiteral("/assets/fonts/nor/erase");
const QString kWrite = QStringLiteral("/assets/fonts/nor/write");
const QString kVerify = QStringLiteral("/assets/fonts/nor/verify");

// Packs a CRC the way write requests and verify replies carry it: the unsigned CRC-32
// reinterpreted as a signed 32-bit integer.
qint32 signedCrc(const QByteArray &bytes) { return assets::crc32AsInt32(assets::crc32(bytes)); }

} // namespace

TEST(Crc32, MatchesIsoHdlcCheckValues)
{
    const struct {
        const char *text;
        quint32 crc;
    } cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const auto &c : cases)
        EXPECT_EQ(assets::crc32(QByteArrayView(c.text)), c.crc) << c.text;
    // Also the CRC of one freshly erased sector, 4096 bytes of 0xFF.
    EXPECT_EQ(assets::crc32(QByteArray(4096, char(0xFF))), 0xF154670Au) << "an erased sector";
    // 0xCBF43926 is 3421780262 unsigned, and minus 2^32 that gives -873187034, the figure the
    // flash messages carry for the check string.
    EXPECT_EQ(assets::crc32AsInt32(0xCBF43926u), -873187034);
}

TEST(NorFlash, EraseCoversWholeSectorsAndReportsTheLengthFromTheAddress)
{
    const qint64 end = NorFlash::kSizeBytes;
    // The reported length runs from the requested address to the end of the last 4096-byte sector
    // the range touches: 100 + 10 lies in sector 0, so 4096 - 100 = 3996. A zero length erases
    // nothing and reports 0. Negative values, ranges past the end and a length whose sum with the
    // address overflows give nullopt.
    const struct {
        qint64 address;
        qint64 length;
        std::optional<qint64> erased;
    } cases[] = {
        {0, 1, 4096},
        {0, 4096, 4096},
        {0, 4097, 8192},
        {0x800000, 588, 4096},
        {0x1000, 0, 0},
        {100, 10, 3996}, // the rest of the sector that holds the range
        {end - 1, 1, 1},
        {0, end, end},
        {-1, 1, std::nullopt},
        {end, 1, std::nullopt},
        {end - 10, 11, std::nullopt},
        {0, -1, std::nullopt},
        {0, LLONG_MAX, std::nullopt},
    };
    NorFlash flash;
    for (const auto &c : cases)
        EXPECT_EQ(flash.erase(c.address, c.length), c.erased) << c.address << " + " << c.length;
}

TEST(NorFlash, ProgrammingOnlyClearsBitsAllOrNothing)
{
    NorFlash flash;
    EXPECT_EQ(flash.view(0, 4), QByteArrayView("\xFF\xFF\xFF\xFF")) << "a new flash is erased";
    // A write is accepted only when no new byte sets a bit the stored byte lacks, so writing
    // identical bytes again passes and any 0 to 1 change fails.
    EXPECT_EQ(flash.write(0x2000, "abcd"), NorFlash::WriteResult::written);
    EXPECT_EQ(flash.write(0x2000, "abcd"), NorFlash::WriteResult::written) << "a repeated write changes nothing";
    EXPECT_EQ(flash.write(0x2000, "abce"), NorFlash::WriteResult::notErased) << "d (0x64) to e (0x65) sets a bit";
    // 0x1FFE and 0x1FFF are still erased, but the write reaches 0x2000 and 0x2001, where 'z' over
    // 'a' would set bits, so the whole write is refused.
    EXPECT_EQ(flash.write(0x1FFE, "xyzw"), NorFlash::WriteResult::notErased) << "its tail meets written bytes";
    EXPECT_EQ(flash.view(0x1FFE, 6), QByteArrayView("\xFF\xFF" "abcd")) << "a refused write leaves everything";
    EXPECT_EQ(flash.write(0x2000, "a`"), NorFlash::WriteResult::written) << "b (0x62) to ` (0x60) only clears one";
    EXPECT_EQ(flash.view(0x2000, 4), QByteArrayView("a`cd"));
    // Three bytes from kSizeBytes - 2 end one past the flash.
    EXPECT_EQ(flash.write(NorFlash::kSizeBytes - 2, "abc"), NorFlash::WriteResult::outOfRange);

    // Erasing one byte at 0x2003 clears its whole sector, 0x2000 to 0x2FFF, after which the
    // previously refused abce is accepted.
    flash.erase(0x2003, 1);
    EXPECT_EQ(flash.view(0x2000, 4), QByteArrayView("\xFF\xFF\xFF\xFF")) << "erase works on the whole sector";
    EXPECT_EQ(flash.write(0x2000, "abce"), NorFlash::WriteResult::written);
}

TEST(FlashService, WritesVerifiesAndReadsBackTheCheckString)
{
    FlashBench bench;
    const QByteArray check("123456789");
    // Erase takes the length before the address, the reverse of read, write and verify. Nine bytes
    // at a sector boundary still cost one whole sector.
    EXPECT_EQ(bench.askText(kErase, {9, 0x10000}), "[4096]");
    // The write reply is the address (0x10000 is 65536) and a status, 0 when the chunk was
    // programmed and its CRC argument matched.
    EXPECT_EQ(bench.askText(kWrite, {0x10000, -873187034, check}), "[65536, 0]");
    // Verify answers with the CRC of the range in the same signed form, here the standard check
    // value.
    EXPECT_EQ(bench.askText(kVerify, {0x10000, 9}), "[-873187034]");
    EXPECT_EQ(bench.ask(kRead, {0x10000, 9}), (OscArgs{0x10000, 9, check}));
    EXPECT_EQ(bench.askText(kWrite, {0x10000, -873187034, check}), "[65536, 0]")
        << "a write repeated after a lost acknowledgement is accepted";
    // Status -4 is the NOR rule refusing a bit that would go from 0 to 1. It is distinct from -3,
    // the CRC mismatch in the refusal test.
    EXPECT_EQ(bench.askText(kWrite, {0x10000, signedCrc("12345678:"), QByteArray("12345678:")}), "[65536, -4]")
        << "9 (0x39) to : (0x3A) would set a cleared bit: erase first";
}

TEST(FlashService, MovesABlobInChunksOf896Bytes)
{
    FlashBench bench;
    QByteArray blob(2000, '\0');
    // The bytes change from one position to the next, so a chunk landing at the wrong offset would
    // alter the readback.
    for (int i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 7 + 3);
    const qint64 start = 0x800000;
    // writeBlob erases first (2000 bytes round up to one sector). It then sends one write per
    // kChunkBytes slice, and each write is acknowledged on the write address.
    ASSERT_TRUE(bench.writeBlob(start, blob));
    EXPECT_EQ(bench.received(kWrite).size(), 3) << "896 + 896 + 208";
    EXPECT_EQ(bench.ask(kVerify, {start, blob.size()}), (OscArgs{signedCrc(blob)}));

    QByteArray back;
    // Reads are limited to one chunk too (897 is refused in the next test), so the readback walks
    // in chunk steps, and the last step asks only for the 208 bytes left.
    for (qint64 done = 0; done < blob.size(); done += FlashService::kChunkBytes) {
        const qint64 count = std::min<qint64>(FlashService::kChunkBytes, blob.size() - done);
        const OscArgs reply = bench.ask(kRead, {start + done, count});
        ASSERT_EQ(reply.size(), 3);
        EXPECT_EQ(reply[1].toInt(), count);
        back += reply[2].toBytes();
    }
    EXPECT_EQ(back, blob);
    // The shared NorFlash itself must hold the blob, not only what the protocol reports.
    EXPECT_EQ(bench.flash->view(start, blob.size()), blob);
}

TEST(FlashService, RefusesWhatItCannotTrust)
{
    const qint64 end = NorFlash::kSizeBytes;
    const QByteArray chunk("data");
    const qint32 crc = signedCrc(chunk);
    // Refused reads echo the address, or -1 when it is missing or not an integer, with length -1
    // and an empty blob. Refused erases answer -1. Write statuses are -1 for missing or mistyped
    // arguments (a string is not a blob), -2 for an empty, oversized or out-of-range chunk, and -3
    // for a CRC mismatch. Refused verifies answer with no arguments.
    const struct {
        QString address;
        OscArgs args;
        const char *reply;
    } cases[] = {
        {kRead, {0, 0}, "[0, -1, ]"},
        {kRead, {0, 897}, "[0, -1, ]"},
        {kRead, {end - 1, 2}, "[16777215, -1, ]"},
        {kRead, {-4, 4}, "[-4, -1, ]"},
        {kRead, {INT_MAX, 896}, "[2147483647, -1, ]"},
        {kRead, {}, "[-1, -1, ]"},
        {kRead, {"0", "4"}, "[-1, -1, ]"},
        {kRead, {0.0, 4}, "[-1, -1, ]"},
        {kErase, {-1, 0}, "[-1]"},
        {kErase, {2, end - 1}, "[-1]"},
        {kErase, {INT_MAX, INT_MAX}, "[-1]"},
        {kErase, {4096}, "[-1]"},
        {kWrite, {0, crc ^ 1, chunk}, "[0, -3]"},
        {kWrite, {0, 0, QByteArray()}, "[0, -2]"},
        {kWrite, {0, signedCrc(QByteArray(897, 'x')), QByteArray(897, 'x')}, "[0, -2]"},
        {kWrite, {end - 2, crc, chunk}, "[16777214, -2]"},
        {kWrite, {-1, crc, chunk}, "[-1, -2]"},
        {kWrite, {0, crc}, "[0, -1]"},
        {kWrite, {0, crc, "data"}, "[0, -1]"},
        {kVerify, {end - 1, 2}, "[]"},
        {kVerify, {0, -1}, "[]"},
        {kVerify, {0}, "[]"},
    };
    // One bench serves every case, so each refusal must also leave the device answering the next
    // request.
    FlashBench bench;
    for (const auto &c : cases)
        EXPECT_EQ(bench.askText(c.address, c.args), c.reply) << qPrintable(c.address) << " " << qPrintable(oscArgsListText(c.args));
    EXPECT_EQ(bench.flash->view(0, 4), QByteArrayView("\xFF\xFF\xFF\xFF")) << "no refused write wrote anything";
}

// Garbage arguments on every address the flash stands behind, including lengths and offsets at
// the limits; the device must answer each and stay up (ASan and UBSan watch the parsers).
TEST(FlashService, SurvivesGarbageOnEveryAddress)
{
    // Besides the raw flash requests, these are the catalog, usage and LUT addresses whose answers
    // come from parsing what flash holds.
    const QStringList addresses = {kRead, kErase, kWrite, kVerify,
                                   "/assets/fonts/count", "/assets/fonts/info", "/assets/fonts/entry",
                                   "/assets/sprites/count", "/assets/sprites/info",
                                   "/assets/presets/count", "/assets/presets/info", "/assets/presets/load",
                                   "/assets/presets/save", "/assets/presets/rename", "/assets/presets/delete",
                                   "/assets/usage", "/send/1/color/lut3d/apply", "/send/1/color/lut3d/status",
                                   "/send/1/color/lut3d/enable"};
    // Values at the limits the parsers check: around the 896-byte chunk and the 4096-byte sector,
    // near the LUT area at 0xFE0000, at and past the flash end 0x1000000, and the int extremes.
    const qint64 ints[] = {0, 1, -1, 895, 896, 897, 4095, 4096, 0xFE0000, 0xFFFFFF, 0x1000000, INT_MAX, INT_MIN};
    // The fixed seed sends the same 400 messages on every run, so a failure reproduces.
    QRandomGenerator random(7);
    auto anyValue = [&]() -> OscValue {
        // Two of five cases draw from ints, so the limit values come up most often. Blobs reach
        // 1199 bytes, past the chunk limit.
        switch (random.bounded(5)) {
        case 0:
        case 1:
            return ints[random.bounded(int(std::size(ints)))];
        case 2:
            return QByteArray(random.bounded(1200), char(random.bounded(256)));
        case 3:
            return QString(random.bounded(80), QChar(u'a' + random.bounded(26)));
        default:
            return random.bounded(2.0);
        }
    };
    FlashBench bench;
    // Make the blobs at least look valid, so garbage reaches past the magic checks.
    bench.flash->write(0, QByteArray("DVTF\x01\x00\x40\x00\x00\x00\x00\x00\x00\x00\x40\x00", 16));
    // These writes go straight to NorFlash, not through the protocol. The sprite header sits at
    // 0x800000.
    bench.flash->write(0x800000, QByteArray("SPRT\x01\x00\x40\x00\x00\x00\x00\x00", 12));
    for (int i = 0; i < 400; ++i) {
        OscArgs args;
        // Each message carries zero to three arguments.
        for (int n = random.bounded(4); n > 0; --n)
            args.append(anyValue());
        bench.send(addresses[random.bounded(int(addresses.size()))], args);
        if (i % 50 == 49) { // let the device catch up before the peer's socket buffer could overflow
            // A bare /ack must come back with no arguments. A lost reply makes ask return its
            // non-empty "no reply" marker, which fails here.
            ASSERT_TRUE(bench.ask(QStringLiteral("/ack")).isEmpty()) << "the device stopped answering";
        }
    }
    const OscArgs count = bench.ask("/assets/fonts/count");
    ASSERT_EQ(count.size(), 1);
    EXPECT_TRUE(count[0].isInt()) << "still answering";
    // Zero bytes at 0 give 0, the CRC of empty input in the check table, so verify still works
    // after the garbage.
    EXPECT_EQ(bench.askText(kVerify, {0, 0}), "[0]");
}

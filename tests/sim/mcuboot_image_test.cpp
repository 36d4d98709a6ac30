// MCUboot images as the simulated device's users build them and its boot loader checks them:
// exact header bytes, a round trip through the reader, each kind of damage told apart, and no
// crash or overrun on truncated or random input.

#include "mcuboot_image.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace mcuboot;

TEST(McubootImage, WritesLittleEndianHeaderPayloadAndHashTlv)
{
    ImageContents contents;
    contents.payload = "abc";
    contents.version = {1, 2, 0x0304, 0x05060708};
    contents.loadAddress = 0x12345678;
    contents.flags = 0x10;
    const QByteArray image = buildImage(contents);

    // Little-endian fields in order: magic, load address, header size 32, protected TLV size 0,
    // image size 3, flags, version major, minor, revision and build, then four padding bytes.
    const QByteArray header = hexBytes("3DB8F396 78563412 2000 0000 03000000 10000000 01 02 0403 08070605 00000000");
    // 32 header bytes, 3 payload bytes, a 4-byte TLV info header, a 4-byte TLV header and a
    // 32-byte SHA-256.
    ASSERT_EQ(image.size(), 32 + 3 + 4 + 4 + 32);
    EXPECT_EQ(image.first(32).toHex(' '), header.toHex(' '));
    EXPECT_EQ(image.mid(32, 3), QByteArray("abc"));
    EXPECT_EQ(image.mid(35, 8).toHex(' '), hexBytes("0769 2800 1000 2000").toHex(' ')) << "info magic, 40 bytes in all; SHA-256 TLV of 32";
    // The digest covers the header and payload, not the TLV area.
    EXPECT_EQ(image.mid(43), QCryptographicHash::hash(header + "abc", QCryptographicHash::Sha256));
    EXPECT_EQ(checkImage(image), ImageCheck::ok);
}

TEST(McubootImage, ReadsBackWhatItBuilds)
{
    ImageContents contents;
    contents.payload = QByteArray(3000, '\x5a');
    contents.version = {3, 1, 4, 159};
    // imageBytes still counts only the 3000 payload bytes, without the padded header or the TLVs.
    contents.headerBytes = 0x200; // the usual padded header: the payload starts at 0x200
    contents.loadAddress = 0x8000;
    const QByteArray image = buildImage(contents);

    const auto header = readHeader(image);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->headerBytes, 0x200);
    EXPECT_EQ(header->imageBytes, 3000u);
    EXPECT_EQ(header->loadAddress, 0x8000u);
    EXPECT_EQ(header->version, contents.version);
    // Version text is major.minor.revision+build.
    EXPECT_EQ(header->version.text(), "3.1.4+159");
    EXPECT_EQ(image.mid(0x200, 3000), contents.payload);
    EXPECT_EQ(checkImage(image), ImageCheck::ok);
}

TEST(McubootImage, CheckTellsEachKindOfDamageApart)
{
    ImageContents contents;
    contents.payload = QByteArray(100, '\x11');
    const QByteArray good = buildImage(contents);
    // The TLV info header follows the 32-byte header and the 100-byte payload. From there the
    // total size is at +2, the hash TLV type at +4 and its length at +6.
    const qsizetype tlvAt = 32 + 100;
    auto patched = [&](qsizetype at, QByteArray bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };

    // Offset 8 is the header size (16 here) and offset 12 the image size. Offset 20 is the version
    // major byte, inside the hashed header, so changing it fails the hash rather than a structure
    // check.
    const struct {
        const char *what;
        QByteArray image;
        ImageCheck expected;
    } cases[] = {
        {"magic changed", patched(0, "\x3e"), ImageCheck::noMagic},
        {"magic bytes reversed", patched(0, hexBytes("96F3B83D")), ImageCheck::noMagic},
        {"empty", QByteArray(), ImageCheck::noMagic},
        {"only a magic", good.first(4), ImageCheck::truncated},
        {"shorter than a header", good.first(31), ImageCheck::truncated},
        {"header size below 32", patched(8, hexBytes("1000")), ImageCheck::truncated},
        {"image size past the end", patched(12, hexBytes("FFFFFFFF")), ImageCheck::truncated},
        {"cut inside the TLV area", good.chopped(1), ImageCheck::badTlvArea},
        {"TLV info magic wrong", patched(tlvAt, hexBytes("0869")), ImageCheck::badTlvArea},
        {"TLV total past the end", patched(tlvAt + 2, hexBytes("FF00")), ImageCheck::badTlvArea},
        {"hash TLV of the wrong length", patched(tlvAt + 6, hexBytes("1F00")), ImageCheck::badTlvArea},
        {"no hash TLV", patched(tlvAt + 4, hexBytes("2000")), ImageCheck::hashMissing},
        {"payload changed", patched(50, "\x12"), ImageCheck::hashMismatch},
        {"version changed", patched(20, "\x09"), ImageCheck::hashMismatch},
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkImage(c.image), c.expected) << c.what;
}

TEST(McubootImage, SurvivesTruncationAndGarbage)
{
    ImageContents contents;
    contents.payload = QByteArray(64, '\x22');
    const QByteArray good = buildImage(contents);
    // Every strict prefix of a good image, from empty to one byte short, must fail.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_NE(checkImage(good.first(n)), ImageCheck::ok) << "cut to " << n;

    // Random bytes behind a valid magic, with small header and TLV sizes often enough to reach
    // the TLV walk; the sanitizer build watches for reads past the end.
    QRandomGenerator random(7);
    // Lengths run 0 to 159. Inputs of 16 bytes or more get the magic, a header size of 32 to 39, a
    // protected TLV size of 0 to 3 and an image size below 64 forced in, so many of them pass the
    // header checks.
    for (int i = 0; i < 20000; ++i) {
        QByteArray image(int(random.bounded(0, 160)), '\0');
        for (char &b : image)
            b = char(random.bounded(256));
        // The forced fields end at byte 16, so shorter inputs stay fully random.
        if (image.size() >= 16) {
            qToLittleEndian<quint32>(kImageMagic, image.data());
            qToLittleEndian<quint16>(quint16(32 + random.bounded(8)), image.data() + 8);
            qToLittleEndian<quint16>(quint16(random.bounded(4)), image.data() + 10);
            qToLittleEndian<quint32>(quint32(random.bounded(64)), image.data() + 12);
        }
        // A random digest matching SHA-256 is not a realistic outcome, so nothing may pass.
        // readHeader runs on the same bytes only to exercise its parsing.
        EXPECT_NE(checkImage(image), ImageCheck::ok);
        (void)readHeader(image);
    }
}

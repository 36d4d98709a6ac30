// The sprite blob: layout with the figures the device expects, names, the checks on counts,
// addresses and lengths read back, and garbage that must never crash.

#include "assets/sprite_blob.h"
#include "support/delvo_error.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Every sprite gets the same 64-byte palette holding 1..64 and pixel data of rowBytes(width) ×
// height fill bytes.
SpriteAsset sprite(const QString &name, int width, int height, char fill = 0x12)
{
    QByteArray palette(64, '\0');
    for (int i = 0; i < 64; ++i)
        palette[i] = char(i + 1);
    return SpriteAsset(name, width, height, palette, QByteArray(sprite_format::rowBytes(width) * height, fill));
}

quint32 u32At(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16At(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// A 12-byte header with the given count, or a whole 96-byte entry with the given address and length.
QByteArray header(int count)
{
    QByteArray h("SPRT\x01\x00\x00\x00\x00\x00\x00\x00", 12);
    // The count is stored as a little-endian 16-bit value at offsets 6–7; header(2) matches the
    // bytes checked in the layout test.
    qToLittleEndian<quint16>(quint16(count), h.data() + 6);
    return h;
}

QByteArray entry(quint32 address, quint32 length)
{
    QByteArray e(96, '\0');
    // Offset 20 takes the address and offset 24 the length, both little-endian 32-bit. The name,
    // width, height and palette stay zero.
    qToLittleEndian<quint32>(address, e.data() + 20);
    qToLittleEndian<quint32>(length, e.data() + 24);
    return e;
}

} // namespace

TEST(SpriteBlob, LaysOutTwoSpritesWithTheDeviceFigures)
{
    const QByteArray blob = sprite_blob::build({sprite("logo", 64, 10, 0x11), sprite("dot", 32, 4, 0x22)});
    // The two data sizes give rowBytes(64) = 32 and rowBytes(32) = 16. That makes 12 header bytes,
    // plus 2 × 96 table bytes, plus 32 × 10 = 320, plus 16 × 4 = 64, for 588.
    ASSERT_EQ(blob.size(), 588) << "12 + 192 + 320 + 64";
    EXPECT_EQ(blob.first(12), QByteArray("SPRT\x01\x00\x02\x00\x00\x00\x00\x00", 12));
    EXPECT_EQ(blob.mid(12, 16), QByteArray("logo").leftJustified(16, '\0'));
    // Entry layout: 16-byte name, 16-bit width at 16, 16-bit height at 18, 32-bit address at 20,
    // 32-bit length at 24, 64-byte palette at 28, and a zero 32-bit word at 92 that ends the 96
    // bytes.
    EXPECT_EQ(u16At(blob, 12 + 16), 64);
    EXPECT_EQ(u16At(blob, 12 + 18), 10);
    // Data addresses are absolute, with the blob at 0x800000. The first data starts right after
    // the table, 0x800000 + 204 = 0x8000CC. The second starts 320 bytes later, 0x800000 + 524 =
    // 0x80020C.
    EXPECT_EQ(u32At(blob, 12 + 20), 0x8000CCu);
    EXPECT_EQ(u32At(blob, 12 + 24), 320u);
    EXPECT_EQ(blob.mid(12 + 28, 64), sprite("x", 0, 0).palette());
    EXPECT_EQ(u32At(blob, 12 + 92), 0u);
    EXPECT_EQ(u32At(blob, 108 + 20), 0x80020Cu);
    EXPECT_EQ(u32At(blob, 108 + 24), 64u);
    EXPECT_EQ(blob.mid(204, 320), QByteArray(320, 0x11));
    EXPECT_EQ(blob.mid(524), QByteArray(64, 0x22));
    // Entry 1 sits at 0x800000 + 12 + 96 = 0x80006C, and its palette 28 bytes further on, at
    // 0x800088.
    EXPECT_EQ(sprite_blob::entryAddress(1), 0x80006C);
    EXPECT_EQ(sprite_blob::paletteAddress(1), 0x800088);
}

TEST(SpriteBlob, RoundTripsThroughParse)
{
    // These cover a name of exactly 16 characters with no room for a terminator, and a sprite with
    // no pixels. An empty build still parses to an empty list, not to nothing.
    const QList<SpriteAsset> sprites{sprite("a", 32, 1), sprite("exactly16chars!!", 64, 3), sprite("", 0, 0)};
    const auto parsed = sprite_blob::parse(sprite_blob::build(sprites));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, sprites);
    EXPECT_EQ(sprite_blob::parse(sprite_blob::build({}))->size(), 0);
}

TEST(SpriteBlob, StoresTheLow8BitsOfTheFirst16CodeUnits)
{
    const QByteArray blob = sprite_blob::build({sprite(QStringLiteral("a\u0142b_seventeen_chars"), 32, 1)});
    // U+0142 keeps only its low byte 0x42, 'B', and the name is cut to 16 code units. The literal
    // is split in two because "\x42b" would be read as a single hex escape.
    EXPECT_EQ(blob.mid(12, 16), QByteArray("a\x42" "b_seventeen_ch", 16));
    EXPECT_EQ(sprite_blob::parseEntry(blob.mid(12), 0, 1).name, QStringLiteral("aBb_seventeen_ch"));
}

TEST(SpriteBlob, RefusesWhatCannotBeStored)
{
    const SpriteAsset shortPalette("p", 32, 1, QByteArray(63, '\0'), QByteArray(16, '\0'));
    EXPECT_THROW(sprite_blob::build({shortPalette}), DelvoError);
    // A longer palette is cut to its first 64 bytes.
    const SpriteAsset longPalette("p", 32, 1, QByteArray(70, '\x07'), QByteArray(16, '\0'));
    // The 70-byte palette adds nothing past the 96-byte entry: 12 + 96 + 16 bytes.
    EXPECT_EQ(sprite_blob::build({longPalette}).size(), 12 + 96 + 16);
    // More than the region between the blob's start and the first preset slot would overwrite presets.
    const SpriteAsset huge("big", 32, 1, QByteArray(64, '\0'), QByteArray(sprite_blob::kRegionBytes, '\0'));
    try {
        sprite_blob::build({huge});
        FAIL() << "a blob beyond the region was built";
    } catch (const DelvoError &e) {
        // The header and table count toward the limit: 12 + 96 + 4718592 = 4718700.
        EXPECT_EQ(e.message(), "sprites too large: 4718700 bytes, the sprite region holds 4718592");
    }
}

TEST(SpriteBlob, HeaderChecksMagicAndVersionByteOnly)
{
    struct Case {
        QByteArray bytes;
        std::optional<int> count;
    };
    QByteArray version0x0201 = header(3);
    // Byte 5 is changed while byte 4 stays 1, and the count is still read.
    version0x0201[5] = 2;
    const Case cases[] = {
        {header(2), 2},
        {header(0), 0},
        {version0x0201, 3},
        {QByteArray("SPRX\x01\x00\x01\x00\x00\x00\x00\x00", 12), std::nullopt},
        {QByteArray("SPRT\x02\x00\x01\x00\x00\x00\x00\x00", 12), std::nullopt},
        {header(1).first(11), std::nullopt},
        {QByteArray(12, '\xFF'), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sprite_blob::parseHeader(c.bytes), c.count) << c.bytes.toHex().toStdString();
}

TEST(SpriteBlob, CountsAndDataRangesReadBackAreBoundedByTheRegion)
{
    // A table too big for the region is an error, while bad magic or a bad version byte only gives
    // no count.
    EXPECT_EQ(sprite_blob::parseHeader(header(sprite_blob::kMaxCount)), sprite_blob::kMaxCount);
    try {
        sprite_blob::parseHeader(header(65535));
        FAIL() << "a table beyond the region was accepted";
    } catch (const DelvoError &e) {
        EXPECT_EQ(e.message(), "sprite table of 65535 entries does not fit the sprite region");
    }

    // Two entries end the table at 0x80000C + 192 = 0x8000CC, the first address data may use.
    const quint32 tableEnd = 0x80000C + 96 * 2; // two entries
    struct Case {
        const char *what;
        quint32 address, length;
        bool ok;
    };
    // An accepted range lies between the table's end and 0xC80000. In 32 bits, tableEnd +
    // 0xFFFFFFFF wraps to tableEnd − 1, so the "4 GB" case catches a bound check that sums address
    // and length as quint32.
    const Case cases[] = {
        {"right after the table", tableEnd, 320, true},
        {"ending at the region's end", 0xC80000 - 64, 64, true},
        {"empty at the region's end", 0xC80000, 0, true},
        {"4 GB of data", tableEnd, 0xFFFFFFFF, false},
        {"one byte past the region", 0xC80000 - 64, 65, false},
        {"inside the table", 0x80000C, 16, false},
        {"before the blob", 0x000100, 16, false},
        {"beyond the flash", 0xFFFFFF00, 16, false},
    };
    for (const Case &c : cases) {
        if (c.ok) {
            // The arguments say this is entry 1 of 2, which places the table's end at tableEnd.
            EXPECT_NO_THROW(sprite_blob::parseEntry(entry(c.address, c.length), 1, 2)) << c.what;
        } else {
            EXPECT_THROW(sprite_blob::parseEntry(entry(c.address, c.length), 1, 2), DelvoError) << c.what;
        }
    }
    // Even a zero-length entry is refused when only 95 of its 96 bytes are there.
    EXPECT_THROW(sprite_blob::parseEntry(entry(tableEnd, 0).first(95), 0, 2), DelvoError) << "short entry";
}

TEST(SpriteBlob, RandomGarbageNeverCrashes)
{
    // The fixed seed makes the 2000 rounds reproducible.
    QRandomGenerator random(7);
    const QByteArray valid = sprite_blob::build({sprite("a", 32, 2), sprite("b", 64, 1)});
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        if (round % 2 == 0) {
            // Even rounds use 0–1199 random bytes. Every fourth round also gets the magic and
            // version byte so it reaches the count and entry checks.
            bytes.resize(random.bounded(0, 1200));
            for (char &b : bytes)
                b = char(random.bounded(256));
            if (round % 4 == 0 && bytes.size() >= 5)
                bytes.replace(0, 5, "SPRT\x01"); // past the magic check more often
        } else {
            bytes = valid; // a valid blob with a few bytes flipped
            // Odd rounds change one to five random bytes of a valid blob.
            for (int flips = random.bounded(1, 6); flips > 0; --flips)
                bytes[random.bounded(qsizetype(bytes.size()))] = char(random.bounded(256));
        }
        try {
            const auto parsed = sprite_blob::parse(bytes);
            if (parsed) {
                for (const SpriteAsset &s : *parsed)
                    ASSERT_LE(s.data().size(), bytes.size());
            }
        } catch (const DelvoError &) {
            // A clear refusal is the other acceptable outcome.
        }
    }
}

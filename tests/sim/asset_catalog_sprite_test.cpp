// Sprite catalog queries answered from the sprite blob in the flash, and the blob checks behind them.

#include "asset_catalog_sprite_blob.h"
#include "flash_fixture.h"

#include <QtEndian>

namespace {

struct TestSprite {
    QByteArray name;
    int width;
    int height;
};

// A sprite blob as the controller builds it; pixel data of (width / 2) x height bytes each.
QByteArray spriteBlob(const QList<TestSprite> &sprites)
{
    // The header is 12 bytes: four magic bytes, a version of 1 stored as two bytes, then the
    // sprite count in one byte and five zero bytes, so this helper holds at most 255 sprites.
    QByteArray header("SPRT\x01\x00", 6);
    header += char(sprites.size()) + QByteArray(5, '\0');
    QByteArray table;
    QByteArray data;
    // Pixel data starts after the 12-byte header and one 96-byte table entry per sprite, counted
    // from 0x800000, where the first test writes the blob; for two sprites this gives 0x80000C +
    // 192 = 0x8000CC.
    quint32 address = quint32(0x80000C + 96 * sprites.size());
    for (const TestSprite &s : sprites) {
        // Half a byte per pixel, so an odd width rounds down; for example, 64 x 10 gives 320
        // bytes.
        const QByteArray pixels(s.width / 2 * s.height, char(0x12));
        QByteArray entry(96, '\0');
        // The name fills the start of the entry and the rest of its 16 bytes stays zero; a name of
        // exactly 16 characters has no terminating zero, which sprite 1 of the catalog test
        // checks.
        entry.replace(0, s.name.size(), s.name.left(16));
        qToLittleEndian<quint16>(quint16(s.width), entry.data() + 16);
        qToLittleEndian<quint16>(quint16(s.height), entry.data() + 18);
        qToLittleEndian<quint32>(address, entry.data() + 20);
        qToLittleEndian<quint32>(quint32(pixels.size()), entry.data() + 24);
        table += entry;
        data += pixels;
        // Each sprite's data follows the one before it: 0x8000CC + 320 = 0x80020C for the second
        // sprite.
        address += quint32(pixels.size());
    }
    return header + table + data;
}

} // namespace

TEST(SpriteCatalog, AnswersCountAndInfoFromTheBlobInFlash)
{
    FlashBench bench;
    EXPECT_EQ(bench.askText("/assets/sprites/count"), "[0]");
    ASSERT_TRUE(bench.writeBlob(0x800000, spriteBlob({{"logo", 64, 10}, {"exactly16chars!!", 32, 4}})));
    EXPECT_EQ(bench.askText("/assets/sprites/count"), "[2]");
    EXPECT_EQ(bench.askText("/assets/sprites/info", {0}), "[0, logo, 64, 10]");
    EXPECT_EQ(bench.askText("/assets/sprites/info", {1}), "[1, exactly16chars!!, 32, 4]");
    // An index past the count still gets an answer, with an empty name and zero size.
    EXPECT_EQ(bench.askText("/assets/sprites/info", {2}), "[2, , 0, 0]");
    // Without an index argument the reply carries -1.
    EXPECT_EQ(bench.askText("/assets/sprites/info"), "[-1, , 0, 0]");
}

TEST(SpriteBlob, ReadsTheTableAndTrustsOnlyWhatFitsTheRegion)
{
    const QByteArray good = spriteBlob({{"a", 64, 10}, {"b", 32, 4}});
    ASSERT_EQ(good.size(), 588) << "12 + 192 + 320 + 64";
    const auto blob = readSpriteBlob(good);
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->usedBytes, 588);
    EXPECT_EQ(blob->sprites[0].dataAddress, 0x8000CC);
    EXPECT_EQ(blob->sprites[1].dataAddress, 0x80020C);

    // Patches a copy, so every case below starts again from the untouched blob.
    auto patched = [&](int offset, QByteArray bytes) { return QByteArray(good).replace(offset, bytes.size(), bytes); };
    EXPECT_TRUE(readSpriteBlob(patched(5, "\x07"))) << "only the version's low byte is checked";
    // Byte 4 is the version's low byte; any value other than 1 is refused.
    EXPECT_FALSE(readSpriteBlob(patched(4, "\x02")));
    EXPECT_FALSE(readSpriteBlob(patched(0, "SPRt")));
    // Offset 6 is the count; seven entries need 12 + 672 = 684 bytes, more than the 588 given.
    EXPECT_FALSE(readSpriteBlob(patched(6, QByteArray("\x07\x00", 2)))) << "a table past the region";
    // Eleven bytes cannot hold the 12-byte header.
    EXPECT_FALSE(readSpriteBlob(good.left(11)));
    const auto huge = readSpriteBlob(patched(24, QByteArray("\xFF\xFF\xFF\xFF", 4)));
    ASSERT_TRUE(huge) << "a wild data length is the controller's business";
    EXPECT_EQ(huge->usedBytes, 588) << "usage never claims more than the region";
}

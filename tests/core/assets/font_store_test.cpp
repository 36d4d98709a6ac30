// The font blob: header trust, appending a font and laying the blob out again without one font or
// with new names, with the layout figures worked out by hand; garbage never crashes.

#include "assets/flash_map.h"
#include "assets/font_blob.h"
#include "assets/font_store.h"
#include "font_blob_fixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace font_fixture;

// Each header goes through trustedTotal, and the expected field holds what must come back: the
// stated total when trusted, nullopt otherwise. Totals from 16 up to 0x400000 are accepted, both
// ends included.
TEST(FontBlobHeader, TrustsOnlyMagicVersionOneAndATotalUpToFourMiBThatHoldsTheTable)
{
    // Builds a 16-byte header: four magic bytes, the version at byte 4, a zero at byte 5, the
    // entry count at byte 6, zeros through byte 11, then the total from le32 at bytes 12 to 15.
    auto header = [](const char *magic, char version, quint32 total, char count = 0) {
        return QByteArray(magic, 4) + QByteArray(1, version) + QByteArray(1, '\0') + QByteArray(1, count) +
               QByteArray(5, '\0') + le32(total);
    };
    // The last two cases show that each table entry takes 40 bytes. Two entries need 16 + 80 = 96
    // bytes, so a total of 96 passes and 95 fails.
    const struct {
        QByteArray header;
        std::optional<qint64> total;
    } cases[] = {
        {header("DVTF", 1, 16), 16},
        {header("DVTF", 1, 0x400000), 0x400000},
        {header("DVTF", 1, 15), std::nullopt},
        {header("DVTF", 1, 0x400001), std::nullopt},
        {header("DVTF", 1, 0xFFFFFFFF), std::nullopt},
        {header("DVTF", 2, 100), std::nullopt},
        {header("DVTX", 1, 100), std::nullopt},
        {header("DVTF", 1, 100).left(15), std::nullopt},
        {QByteArray(16, char(0xFF)), std::nullopt}, // erased flash
        {header("DVTF", 1, 16 + 2 * 40, 2), 96},     // a table of two fits
        {header("DVTF", 1, 16 + 2 * 40 - 1, 2), std::nullopt}, // and one byte less does not
    };
    for (const auto &c : cases)
        EXPECT_EQ(font_blob::trustedTotal(c.header), c.total) << c.header.toHex().toStdString();
}

// With one entry, the old data sits at 56 (16 + 40). A second entry moves it to 96, so it ends at
// 5096 or 5097. Rounding up to four gives the new offset 5096 or 5100, and adding 1001 gives
// totals 6097 and 6101.
TEST(FontStoreAppend, GrowsTheTableAndPlacesTheFileOnAFourByteBoundary)
{
    // One font whose data area is 5,000 or 5,001 bytes, then a 1,001-byte font.
    const struct {
        qsizetype dataArea;
        qint64 newOffset;
        qint64 total;
    } cases[] = {{5000, 5096, 6097}, {5001, 5100, 6101}};
    for (const auto &c : cases) {
        // The old data area begins right after the single 40-byte entry, which is why old.mid(56)
        // is compared below.
        const QByteArray old = blob({{"Old", "Regular", filled(c.dataArea, 'o')}}, false);
        const QByteArray file = filled(1001, 'n');
        const QByteArray out = FontStore::appendFont(old, "New", "Bold", file);

        EXPECT_EQ(u16At(out, 6), 2);
        EXPECT_EQ(u32At(out, 12), c.total);
        EXPECT_EQ(out.size(), c.total);
        EXPECT_EQ(out.mid(4, 2), old.mid(4, 2)) << "version and the kept byte";
        EXPECT_EQ(out.mid(8, 4), "keep");
        // An entry holds two 16-byte name fields (family, then variant), the offset at +32 and the
        // length at +36. So this reads the first entry's offset.
        EXPECT_EQ(u32At(out, 16 + 32), 56 + 40) << "old offset moves by one entry";
        EXPECT_EQ(out.mid(96, c.dataArea), old.mid(56)) << "old data unchanged";
        // The padding between the old data and the new file is zero-filled: no bytes for a
        // 5000-byte area, three for 5001.
        EXPECT_EQ(out.mid(96 + c.dataArea, c.newOffset - 96 - c.dataArea), QByteArray(c.newOffset - 96 - c.dataArea, '\0'));
        EXPECT_EQ(out.mid(56, 32), field("New") + field("Bold"));
        EXPECT_EQ(u32At(out, 56 + 32), c.newOffset);
        EXPECT_EQ(u32At(out, 56 + 36), 1001);
        EXPECT_EQ(out.mid(c.newOffset), file) << "the new file ends the blob unpadded";
    }
}

// Each name field is 16 bytes and holds one byte per code unit. Only the low byte of each of the
// first 16 code units is kept; longer names are cut.
TEST(FontStoreAppend, NamesKeepTheLowByteOfTheirFirstSixteenCodeUnits)
{
    const QByteArray out = FontStore::appendFont(blob({}), QString::fromUtf8("Café Sans Extra Long"), "Ĳ", ttfWithGlyf());
    // Of the 20-character family, "Café Sans Extra " survives. The é (U+00E9) becomes the byte
    // 0xE9.
    EXPECT_EQ(out.mid(16, 16), QByteArray("Caf\xE9 Sans Extra "));
    EXPECT_EQ(out.mid(32, 16), field("\x32")) << "U+0132 keeps its low byte";
}

// Layout of the renamed blob: two entries end at 96. The 101-byte first file is padded to 104, so
// the second file starts at 200.
TEST(FontStoreRebuild, LeavesOneOutOrRenamesOne)
{
    const QByteArray first = filled(101, 'a');
    const QByteArray second = filled(7, 'b');
    const QByteArray two = blob({{"Alpha", "Regular", first}, {"Beta", "Italic", second}});

    FontStore::Rebuild skip;
    skip.skip = 0;
    const QByteArray withoutFirst = FontStore::rebuild(two, skip);
    EXPECT_EQ(u16At(withoutFirst, 6), 1);
    EXPECT_EQ(u32At(withoutFirst, 16 + 32), 56u);
    // Unlike appendFont, rebuild ends the blob on a four-byte boundary, even though the 7-byte
    // file at 56 would end at 63.
    EXPECT_EQ(u32At(withoutFirst, 12) % 4, 0u);
    EXPECT_EQ(u32At(withoutFirst, 12), quint32(withoutFirst.size()));
    EXPECT_EQ(withoutFirst.mid(16, 32), field("Beta") + field("Italic"));
    EXPECT_EQ(withoutFirst.mid(56, 7), second);
    EXPECT_EQ(withoutFirst.mid(4, 2) + withoutFirst.mid(8, 4), two.mid(4, 2) + two.mid(8, 4)) << "kept header bytes";

    FontStore::Rebuild rename;
    rename.rename = 1;
    rename.family = "Gamma";
    const QByteArray renamed = FontStore::rebuild(two, rename);
    // Only the renamed entry's name fields change; the first entry's bytes stay as they were.
    EXPECT_EQ(renamed.mid(16 + 40, 32), field("Gamma") + field("")) << "no variant given: written empty";
    EXPECT_EQ(renamed.mid(16, 32), two.mid(16, 32));
    const auto table = font_blob::entries(renamed);
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(renamed.mid(table[0].offset, table[0].length), first);
    EXPECT_EQ(renamed.mid(table[1].offset, table[1].length), second);
    EXPECT_EQ(table[1].offset, 96 + 104) << "101 bytes padded to 104";
}

// Dropping the only font leaves the smallest total trustedTotal accepts: a 16-byte header with
// count 0.
TEST(FontStoreRebuild, NoneKeptLeavesTheBareHeader)
{
    FontStore::Rebuild skip;
    skip.skip = 0;
    const QByteArray out = FontStore::rebuild(blob({{"Only", "One", filled(9, 'x')}}), skip);
    EXPECT_EQ(out.size(), 16);
    EXPECT_EQ(u16At(out, 6), 0);
    EXPECT_EQ(u32At(out, 12), 16u);
}

TEST(FontStoreErrors, InconsistentOrOversizedBlobsAreRefused)
{
    QByteArray tableTooLong = blob({{"A", "B", filled(8, 'a')}});
    // A count of 9 needs 16 + 9 * 40 = 376 bytes of table, far more than this blob has.
    tableTooLong[6] = 9; // nine entries claimed, one present
    EXPECT_THROW(FontStore::appendFont(tableTooLong, "F", "V", ttfWithGlyf()), FontBlobError);
    // rebuild with default options still checks the table and refuses it.
    EXPECT_THROW(FontStore::rebuild(tableTooLong, {}), FontBlobError);

    QByteArray fileOutside = blob({{"A", "B", filled(8, 'a')}});
    // The length field at 16 + 36 now claims 1000 bytes starting at offset 56, which runs past the
    // blob's end.
    fileOutside.replace(16 + 36, 4, le32(1000)); // length runs past the end
    EXPECT_THROW(FontStore::rebuild(fileOutside, {}), FontBlobError);

    // This blob totals the maximum minus 100. An append adds a 40-byte entry plus the file. A
    // 100-byte file ends 40 bytes past the maximum; a 60-byte file reaches it exactly when the
    // moved data already ends on a four-byte boundary.
    const QByteArray nearlyFull = blob({{"Big", "One", filled(flash_map::kFontBlobMaxBytes - 16 - 40 - 100, 'z')}});
    EXPECT_THROW(FontStore::appendFont(nearlyFull, "F", "V", filled(100, 'f')), FontBlobError)
        << "the device would no longer trust the blob";
    EXPECT_NO_THROW(FontStore::appendFont(nearlyFull, "F", "V", filled(60, 'f')));
}

// The fixed seed makes each run see the same inputs. Only FontBlobError may escape the calls; any
// other exception or a crash fails the test.
TEST(FontStoreErrors, RandomGarbageFailsCleanly)
{
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        // Sizes run from 0 to 399 bytes, so short and empty inputs are included.
        QByteArray bytes(qsizetype(random() % 400), '\0');
        for (char &b : bytes)
            b = char(random());
        if (round % 2 && bytes.size() >= 16) // half with a believable header, so the table is parsed
            bytes.replace(0, 5, QByteArray("DVTF\x01", 5));
        try {
            (void)font_blob::trustedTotal(bytes);
            (void)font_blob::entries(bytes);
            (void)FontStore::appendFont(bytes, "F", "V", "xyz");
            FontStore::Rebuild options;
            // Skip and rename indexes from 0 to 3 often point past the parsed table.
            options.skip = int(random() % 4);
            options.rename = int(random() % 4);
            (void)FontStore::rebuild(bytes, options);
        } catch (const FontBlobError &) {
        }
    }
}

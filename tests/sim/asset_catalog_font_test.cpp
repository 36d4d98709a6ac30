// Font queries answered from the font blob in the flash: the reply formats the controller parses,
// an update that shows at once, and headers the device must not trust.

#include "asset_catalog_font_blob.h"
#include "assets/flash_map.h"
#include "flash_fixture.h"

#include <QtEndian>

namespace {

// The name fields and file bytes of one font, as fontBlob lays them out.
struct TestFont {
    QByteArray family;
    QByteArray variant;
    QByteArray file;
};

// Cuts text to the given width and pads it with NULs: "Inter" in 16 bytes becomes 5 letters and 11
// zeros. A 16-letter name fills the field with no terminator.
QByteArray field(const QByteArray &text, int bytes) { return text.left(bytes).leftJustified(bytes, '\0'); }

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A font blob laid out as the controller builds it: files on 4-byte boundaries.
QByteArray fontBlob(const QList<TestFont> &fonts)
{
    // 16 header bytes, then 40 bytes per table entry (two 16-byte names, a 4-byte offset and a
    // 4-byte length). For two fonts the table ends at 96, which is where the first file starts.
    const qsizetype tableEnd = 16 + 40 * fonts.size();
    QByteArray table;
    QByteArray files;
    for (const TestFont &f : fonts) {
        // Each offset is measured from the start of the blob: the table's end plus the padded
        // files so far.
        table += field(f.family, 16) + field(f.variant, 16) + le32(quint32(tableEnd + files.size())) + le32(quint32(f.file.size()));
        files += f.file;
        // Pads to a multiple of 4. After 1001 bytes, 3 zeros are added, so the second file starts
        // at 96 + 1004 = 1100.
        files.append((4 - files.size() % 4) % 4, '\0');
    }
    // Magic at bytes 0 to 3 and the version at byte 4, as the "version 2" case patches. The count
    // is a little-endian 16-bit value at bytes 6 and 7, with only its low byte set here. Fixed
    // text fills bytes 8 to 11, and the total blob length sits at bytes 12 to 15.
    QByteArray header("DVTF\x01\x07", 6);
    header += char(fonts.size()) + QByteArray(1, '\0') + QByteArray("keep") + le32(quint32(tableEnd + files.size()));
    return header + table + files;
}

} // namespace

TEST(FontCatalog, AnswersCountInfoAndEntryFromTheBlobInFlash)
{
    FlashBench bench;
    EXPECT_EQ(bench.askText("/assets/fonts/count"), "[0]") << "an erased flash holds no fonts";

    const QByteArray blob = fontBlob({{"Inter", "Bold Italic", QByteArray(1001, 'a')},
                                      {"Sixteen Chars Fa", "Regular", QByteArray(500, 'b')}});
    ASSERT_TRUE(bench.writeBlob(0, blob));
    EXPECT_EQ(bench.askText("/assets/fonts/count"), "[2]");
    // Family, variant and size list are joined by the 0x1F separator into one string argument.
    EXPECT_EQ(bench.askText("/assets/fonts/info", {0}), "[0, Inter\x1F" "Bold Italic\x1F" "12,16,20,24,32,48,64]");
    EXPECT_EQ(bench.askText("/assets/fonts/entry", {0}), "[0, Inter, Bold Italic, 96, 1001]");
    EXPECT_EQ(bench.askText("/assets/fonts/entry", {1}), "[1, Sixteen Chars Fa, Regular, 1100, 500]")
        << "a 16-character name has no terminator; the second file starts on a 4-byte boundary";
    // An index past the last font gets only the index back.
    EXPECT_EQ(bench.askText("/assets/fonts/info", {2}), "[2, ]");
    EXPECT_EQ(bench.askText("/assets/fonts/entry", {-1}), "[-1, , , -1, 0]");
    // An index sent as a string is answered like an invalid index, with -1 and empty fields.
    EXPECT_EQ(bench.askText("/assets/fonts/entry", {"0"}), "[-1, , , -1, 0]");

    // One font now, so its file starts right after a 56-byte header and table (16 + 40).
    ASSERT_TRUE(bench.writeBlob(0, fontBlob({{"Mono", "Regular", QByteArray(64, 'c')}})));
    EXPECT_EQ(bench.askText("/assets/fonts/count"), "[1]") << "a rewritten blob shows at once";
    EXPECT_EQ(bench.askText("/assets/fonts/entry", {0}), "[0, Mono, Regular, 56, 64]");
}

TEST(FontBlob, TrustsOnlyAConsistentHeader)
{
    const QByteArray good = fontBlob({{"A", "B", QByteArray(8, 'x')}, {"C", "D", QByteArray(8, 'y')}});
    // Copies the valid blob and overwrites the given bytes at an offset, so each case breaks
    // exactly one field.
    auto patched = [&](int offset, QByteArray bytes) { return QByteArray(good).replace(offset, bytes.size(), bytes); };
    // The region is longer than the limit and erased beyond the blob. A total of 4 MiB + 1
    // therefore lies within the data and can only be refused by the size limit.
    QByteArray region(flash_map::kFontBlobMaxBytes + 8, char(0xFF));
    auto inRegion = [&](const QByteArray &blob) { return QByteArray(region).replace(0, blob.size(), blob); };

    const struct {
        const char *what;
        QByteArray region;
        std::optional<int> fonts;
    } cases[] = {
        {"valid", good, 2},
        {"other magic", patched(0, "DVTx"), std::nullopt},
        {"version 2", patched(4, "\x02"), std::nullopt},
        {"total below the header", patched(12, le32(15)), std::nullopt},
        {"total past the data", patched(12, le32(quint32(good.size() + 1))), std::nullopt},
        {"table past the total", patched(6, QByteArray("\x03\x00", 2)), std::nullopt},
        {"table of 65535 entries", patched(6, QByteArray("\xFF\xFF", 2)), std::nullopt},
        {"total of exactly 4 MiB", inRegion(patched(12, le32(0x400000))), 2},
        {"total of 4 MiB + 1", inRegion(patched(12, le32(0x400001))), std::nullopt},
        {"shorter than a header", good.left(15), std::nullopt},
        {"erased", QByteArray(64, char(0xFF)), std::nullopt},
    };
    for (const auto &c : cases) {
        const auto blob = readFontBlob(c.region);
        EXPECT_EQ(blob ? std::optional<int>(int(blob->fonts.size())) : std::nullopt, c.fonts) << c.what;
    }
}

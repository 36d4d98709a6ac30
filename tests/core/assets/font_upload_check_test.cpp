// What is decided about a font file before any traffic: the TrueType outline check, the size
// limit with its exact wording, and the names proposed from the file name.

#include "assets/font_upload_check.h"
#include "assets/ttf_has_glyf.h"
#include "font_blob_fixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace font_fixture;

namespace {

// A table directory with the given tags, then padding to size.
QByteArray ttf(const QList<QByteArray> &tags, qsizetype size = 0)
{
    // The 12-byte header keeps the table count big-endian at bytes 4 and 5. Each directory entry
    // is 16 bytes: the tag, then 12 zero bytes.
    QByteArray f(12, '\0');
    f[4] = char(tags.size() >> 8);
    f[5] = char(tags.size());
    for (const QByteArray &tag : tags)
        f += tag + QByteArray(12, '\0');
    // Padding only ever lengthens the file; a requested size at or below the directory's size
    // leaves it as built.
    return size > f.size() ? f.leftJustified(size, '\0') : f;
}

const QString kGlyfProblem =
    QString::fromUtf8("font has no TrueType glyf outlines (OTF/CFF?) — convert to .ttf first (glyphtool rejects these too).");

// The KiB figure is rounded down: 49153 bytes give 48, and 100000 bytes give 97 (97.66).
QString sizeProblem(int kib)
{
    return QString::fromUtf8("font is %1 KiB — the device holds 48 KiB per font. Subset it first with tools/fonts/glyphtool add (it strips to ASCII).")
        .arg(kib);
}

} // namespace

// In the fourth case, byte 5 drops the count to 1, so the glyf entry lies outside the counted
// table. The last two cases keep 12 + 16 bytes plus 15 or 16 bytes of the second entry.
TEST(TtfHasGlyf, FindsTheTagOnlyInACompleteDirectoryEntry)
{
    const struct {
        const char *what;
        QByteArray bytes;
        bool expected;
    } cases[] = {
        {"empty", {}, false},
        {"11 bytes", QByteArray(11, '\0'), false},
        {"glyf first", ttf({"glyf", "head"}), true},
        {"glyf third", ttf({"cmap", "head", "glyf"}), true},
        {"CFF flavoured", ttf({"CFF ", "cmap", "head"}), false},
        {"glyf beyond the table count", ttf({"cmap", "glyf"}).replace(5, 1, QByteArray(1, '\1')), false},
        {"entry cut before its end", ttf({"cmap", "glyf"}).left(12 + 16 + 15), false},
        {"entry just complete", ttf({"cmap", "glyf"}).left(12 + 16 + 16), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ttfHasGlyf(c.bytes), c.expected) << c.what;
}

// The limit of 49152 bytes (48 KiB) is inclusive. Size is judged before outlines, so 100000 zero
// bytes report their size, not the missing glyf.
TEST(FontUploadProblem, SizeLimitFirstThenOutlines)
{
    const struct {
        QByteArray file;
        std::optional<QString> problem;
    } cases[] = {
        {ttfWithGlyf(49152), std::nullopt},
        {ttfWithGlyf(49153), sizeProblem(48)},
        {ttfWithGlyf(100000), sizeProblem(97)},
        {QByteArray(100000, '\0'), sizeProblem(97)},
        {QByteArray(11, '\0'), kGlyfProblem},
        {ttf({"CFF ", "head"}, 2000), kGlyfProblem},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fontUploadProblem(c.file), c.problem) << c.file.size();
}

// The cases show the rules: directories are dropped and the name is cut at its first dot. It is
// then split at '-' and '_', with the first piece as the family and the rest joined by spaces.
// With nothing after the family, the variant is Regular.
TEST(ProposedFontNames, FirstPieceIsTheFamilyTheRestTheVariant)
{
    const struct {
        const char *file;
        const char *family;
        const char *variant;
    } cases[] = {
        {"Inter-Bold-Italic.ttf", "Inter", "Bold Italic"},
        {"Mono.ttf", "Mono", "Regular"},
        {"/home/me/fonts/Open_Sans-SemiBold.ttf", "Open", "Sans SemiBold"},
        {"Odd.ttf.ttf", "Odd", "Regular"},
        {"Plain", "Plain", "Regular"},
    };
    for (const auto &c : cases) {
        const FontNames names = proposedFontNames(c.file);
        EXPECT_EQ(names.family, c.family) << c.file;
        EXPECT_EQ(names.variant, c.variant) << c.file;
    }
}

// Nothing is asserted here: reading out of bounds or crashing is the failure.
TEST(TtfHasGlyf, RandomGarbageIsAnsweredWithoutReadingPastTheEnd)
{
    std::mt19937 random(11);
    for (int round = 0; round < 5000; ++round) {
        QByteArray bytes(qsizetype(random() % 200), '\0');
        for (char &b : bytes)
            b = char(random());
        (void)ttfHasGlyf(bytes);
    }
}

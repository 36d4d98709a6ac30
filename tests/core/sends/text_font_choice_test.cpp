// The choices of a text region's font controls, from the device's font catalog.

#include "sends/text_font_choice.h"

#include <gtest/gtest.h>

using namespace text_font_choice;

namespace {

// Builds a catalog entry; empty sizes mean none are listed.
FontEntry entry(int index, const char *family, const char *variant, QList<int> sizes = {})
{
    return {index, QString::fromLatin1(family), QString::fromLatin1(variant), std::move(sizes)};
}

} // namespace

TEST(TextFontChoice, SizeShownIsTheNearestOffered)
{
    const struct {
        const char *what;
        QList<int> listed;
        int current;
        int shown;
    } cases[] = {
        {"none listed: 32, 64, 96 offered, 48 between 32 and 64 takes the first", {}, 48, 32},
        {"none listed, current 64", {}, 64, 64},
        {"above every listed size", {12, 24, 36}, 64, 36},
        {"below every listed size", {12, 24, 36}, 1, 12},
        {"equally near keeps list order", {40, 20}, 30, 40},
        {"exact", {12, 24, 36}, 24, 24},
    };
    // With nothing listed, the offered sizes are 32, 64 and 96. shownSize picks the nearest, takes
    // the earlier one on a tie, and gives no value for an empty list.
    for (const auto &c : cases) {
        const QList<int> offered = offeredSizes(entry(0, "Inter", "Bold", c.listed));
        EXPECT_EQ(shownSize(offered, c.current), c.shown) << c.what;
    }
    EXPECT_EQ(offeredSizes(entry(0, "Inter", "Bold")), (QList<int>{32, 64, 96}));
    EXPECT_FALSE(shownSize({}, 64));
}

TEST(TextFontChoice, FamilySwitchKeepsTheVariantNameWhenItCan)
{
    // fontForFamily returns the index of the family's entry whose variant equals the name, else
    // the family's first entry, and no value for an empty family: "Bold" finds 5 in Mono but falls
    // back to 4 in Serif.
    const QList<FontEntry> mono{entry(3, "Mono", "Regular"), entry(5, "Mono", "Bold")};
    const QList<FontEntry> serif{entry(4, "Serif", "Italic"), entry(6, "Serif", "Light")};
    EXPECT_EQ(fontForFamily(mono, QStringLiteral("Bold")), 5);
    EXPECT_EQ(fontForFamily(serif, QStringLiteral("Bold")), 4);
    EXPECT_EQ(fontForFamily(mono, QStringLiteral("bold")), 3); // names match exactly
    EXPECT_FALSE(fontForFamily({}, QStringLiteral("Bold")));
}

TEST(TextFontChoice, FontGoneFromTheCatalogShowsTheFirstEntry)
{
    const QList<FontEntry> entries{entry(0, "Inter", "Regular"), entry(2, "Inter", "Bold")};
    // shownEntry matches on the entry's index field, not its position: index 1 is absent and falls
    // back to entry 0.
    EXPECT_EQ(shownEntry(entries, 2)->index, 2);
    EXPECT_EQ(shownEntry(entries, 1)->index, 0);
    EXPECT_EQ(shownEntry(entries, -7)->index, 0);
    EXPECT_FALSE(shownEntry({}, 0));
}

TEST(TextFontChoice, ReportedLayerIsClampedAndOneShowsAsAbove)
{
    const struct {
        qint64 reported;
        int shown;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {7, 2}, {-3, 0}, {qint64(1) << 40, 2}};
    // Reports are clamped into 0 to 2, and 1 also shows as 0, so 7 and 2^40 give 2 and -3 gives 0.
    for (const auto &c : cases)
        EXPECT_EQ(shownLayer(c.reported), c.shown) << c.reported;
}

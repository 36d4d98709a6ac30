// The storage bar's weights and the legend's sizes, and the asset table's order.

#include "assets/asset_sort.h"
#include "assets/storage_summary.h"

#include <gtest/gtest.h>

using storage_summary::kFlashBytes;

// sizeText changes unit at each power of 1024 and shows one decimal above bytes. 1048575 is
// 1023.999 KB, which rounds to "1024.0 KB" because it is still below the MB boundary. 3000000 /
// 1048576 = 2.86, shown as "2.9 MB".
TEST(StorageSummary, SizesSwitchUnitAtEachBoundary)
{
    const std::pair<qint64, const char *> cases[] = {
        {0, "0 B"}, {1023, "1023 B"}, {1024, "1.0 KB"}, {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}, {3000000, "2.9 MB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(storage_summary::sizeText(bytes), text) << bytes;
}

TEST(StorageSummary, WeightsRoundUpRegionsAndKeepTinyOnesVisible)
{
    // A region of zero bytes gets no segment, so two regions in give only fonts plus free. Fonts'
    // share of the flash rounds up to 179 weight, and the free segment, always last and flagged
    // true, gets 821.
    const QList<StorageSegment> fontsOnly = storage_summary::segments({{"presets", 0, {}}, {"fonts", 3000000, {}}});
    ASSERT_EQ(fontsOnly.size(), 2);
    EXPECT_EQ(fontsOnly[0], (StorageSegment{"fonts", 3000000, 179, false}));
    EXPECT_EQ(fontsOnly[1], (StorageSegment{"free", kFlashBytes - 3000000, 821, true}));
    EXPECT_EQ(storage_summary::legendText(fontsOnly[0]), "fonts 2.9 MB");
    EXPECT_EQ(storage_summary::legendText(fontsOnly[1]), "free 13.1 MB");

    // Regions come in a fixed order whatever order the device answers in; one byte still shows.
    const QList<StorageSegment> all = storage_summary::segments({{"presets", 1, {}}, {"sprites", 600, {}}, {"fonts", 6000, {}}});
    // Fonts, sprites and presets come first in that order, then free. The free segment still
    // weighs 1000 while presets weighs 1, so the weights are not forced to total 1000.
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0].name, "fonts");
    EXPECT_EQ(all[1].name, "sprites");
    EXPECT_EQ(all[2], (StorageSegment{"presets", 1, 1, false}));
    EXPECT_EQ(all[3].weight, 1000);

    // With no regions at all, the bar is one free segment holding the whole flash at full weight.
    const QList<StorageSegment> empty = storage_summary::segments({});
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0], (StorageSegment{"free", kFlashBytes, 1000, true}));
}

TEST(AssetSort, ColumnsOrderWithNameAsTieBreakAndTapsFlipOrSwitch)
{
    // Three of the sizes are 10, and two names differ only in case, so the tie-breaks decide most
    // of each expected order.
    const QList<AssetFile> files{
        {AssetType::preset, "beta", 10, 0, {}},
        {AssetType::font, "Alpha", 30, 0, {}},
        {AssetType::sprite, "alpha", 10, 1, {}},
        {AssetType::font, "Gamma", 10, 1, {}},
    };
    const auto names = [](const QList<AssetFile> &list) {
        QStringList out;
        for (const AssetFile &f : list)
            out << f.name;
        return out;
    };
    // Names compare without regard to case, and "Alpha" stays ahead of "alpha".
    EXPECT_EQ(names(sortedAssets(files, {AssetSortColumn::name, true})), (QStringList{"Alpha", "alpha", "beta", "Gamma"}));
    // The type order here is font, sprite, preset, with names breaking ties inside a type.
    EXPECT_EQ(names(sortedAssets(files, {AssetSortColumn::type, true})), (QStringList{"Alpha", "Gamma", "alpha", "beta"}));
    // The three 10-byte files keep their name order, and the 30-byte one comes last.
    EXPECT_EQ(names(sortedAssets(files, {AssetSortColumn::size, true})), (QStringList{"alpha", "beta", "Gamma", "Alpha"}));
    // Descending reverses the whole order, the name tie-break included, so "alpha" ends up last.
    EXPECT_EQ(names(sortedAssets(files, {AssetSortColumn::size, false})), (QStringList{"Alpha", "Gamma", "beta", "alpha"}));

    // The default sort is by name ascending, so tapping name flips it to descending. Tapping a
    // different column switches to it ascending.
    const AssetSort start;
    EXPECT_FALSE(start.tapped(AssetSortColumn::name).ascending);
    const AssetSort bySize = start.tapped(AssetSortColumn::name).tapped(AssetSortColumn::size);
    EXPECT_EQ(bySize.column, AssetSortColumn::size);
    EXPECT_TRUE(bySize.ascending);
}

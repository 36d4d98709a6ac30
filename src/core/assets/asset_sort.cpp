/*
 * Sorts a copy of the asset list: the chosen column compares first, and a case-insensitive name
 * comparison breaks ties.
 */
#include "asset_sort.h"

#include <algorithm>

QList<AssetFile> sortedAssets(QList<AssetFile> files, AssetSort sort)
{
    const auto byName = [](const AssetFile &a, const AssetFile &b) { return a.name.compare(b.name, Qt::CaseInsensitive); };
    const auto compare = [&](const AssetFile &a, const AssetFile &b) {
        int order = 0;
        if (sort.column == AssetSortColumn::type)
            order = int(a.type) - int(b.type);
        else if (sort.column == AssetSortColumn::size)
            order = a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
        if (order == 0)
            order = byName(a, b);
        return order;
    };
    std::stable_sort(files.begin(), files.end(), [&](const AssetFile &a, const AssetFile &b) {
        const int order = compare(a, b);
        // Descending negates the whole order, name ties included; assets with equal names keep
        // their input order because the sort is stable.
        return sort.ascending ? order < 0 : order > 0;
    });
    return files;
}

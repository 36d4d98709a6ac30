#pragma once
// The order of the asset table: by name (case-insensitive), type (font, sprite, preset) or size,
// ties broken by name, the whole order reversed when descending.

#include "asset_file.h"

#include <QList>

enum class AssetSortColumn { name, type, size };

struct AssetSort {
    AssetSortColumn column = AssetSortColumn::name;
    bool ascending = true;

    // Tapping the current column flips the direction; another column is taken ascending.
    AssetSort tapped(AssetSortColumn tappedColumn) const
    {
        return tappedColumn == column ? AssetSort{column, !ascending} : AssetSort{tappedColumn, true};
    }
};

QList<AssetFile> sortedAssets(QList<AssetFile> files, AssetSort sort);

#pragma once
// One row of the device's asset listing: a font, sprite or preset with its size and where it lives.

#include <QString>

enum class AssetType { font, sprite, preset }; // this order sorts by type

struct AssetFile {
    AssetType type = AssetType::font;
    QString name;   // font family, sprite name or preset name
    qint64 size = 0; // bytes
    int index = 0;  // font index, sprite index or preset slot
    QString detail; // font variant; sprite "W x H"; preset path, "full system" for "/"

    bool operator==(const AssetFile &) const = default;
};

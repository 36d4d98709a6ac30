#pragma once
// The fonts and presets the device holds, as it lists them through its queries: a count, then one
// question per item. Counts beyond what the flash can hold are refused rather than asked through.

#include "asset_file.h"
#include "nor_client.h"

#include <QCoroTask>
#include <QList>

#include <chrono>

namespace asset_listing {

// "/assets/fonts/count", then "/assets/fonts/entry" per index; entries without a family are left out.
QCoro::Task<QList<AssetFile>> fonts(NorClient nor, std::chrono::milliseconds timeout = std::chrono::milliseconds{3000});
// "/assets/presets/count", then "/assets/presets/info" per index; entries without a valid slot are left out.
QCoro::Task<QList<AssetFile>> presets(NorClient nor, std::chrono::milliseconds timeout = std::chrono::milliseconds{3000});

// The most fonts a trusted blob can list, and the most presets the slots hold.
qint64 maxFontCount();
qint64 maxPresetCount();

} // namespace asset_listing

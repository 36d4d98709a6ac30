#include "asset_catalog_usage.h"

#include "asset_catalog_flash_map.h"
#include "asset_catalog_font_blob.h"
#include "asset_catalog_preset_slots.h"
#include "asset_catalog_sprite_blob.h"
#include "nor_flash.h"
#include "sim_device.h"

namespace {

const QString kUsageAddress = QStringLiteral("/assets/usage");

constexpr qint64 kPresetRegionBytes = flash_map::kSmallPresetSlotCount * flash_map::kSmallPresetSlotBytes
    + (flash_map::kPresetSlotCount - flash_map::kSmallPresetSlotCount) * flash_map::kLargePresetSlotBytes;

} // namespace

UsageService::UsageService(SimDevice &device, std::shared_ptr<NorFlash> flash) : _device(device), _flash(std::move(flash)) {}

bool UsageService::handle(const OscMessage &message)
{
    if (message.address != kUsageAddress)
        return false;
    const auto fonts = readFontBlob(_flash->view(flash_map::kFontBlobAddress, flash_map::kFontBlobMaxBytes));
    const auto sprites = readSpriteBlob(_flash->view(flash_map::kSpriteBlobAddress, flash_map::kSpriteRegionBytes));
    qint64 presetBytes = 0;
    for (const StoredPreset &p : PresetSlots(*_flash).list())
        presetBytes += PresetSlots::kHeaderBytes + p.dataBytes;

    _device.reply(kUsageAddress, {"fonts", fonts ? fonts->totalBytes : 0, flash_map::kFontBlobMaxBytes});
    _device.reply(kUsageAddress, {"sprites", sprites ? sprites->usedBytes : 0, flash_map::kSpriteRegionBytes});
    _device.reply(kUsageAddress, {"presets", presetBytes, kPresetRegionBytes});
    return true;
}

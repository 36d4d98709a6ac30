/*
 * Reports how much of each flash region is in use. On each request it re-reads the font blob, the
 * sprite blob and every preset slot's header, then sends three replies on the same address.
 */
#include "asset_catalog_usage.h"

#include "asset_catalog_font_blob.h"
#include "asset_catalog_preset_slots.h"
#include "asset_catalog_sprite_blob.h"
#include "assets/asset_protocol.h"
#include "assets/flash_map.h"
#include "nor_flash.h"
#include "sim_device.h"

namespace {

// The preset region's capacity: the small slots at the small size plus the remaining slots at the
// large size, summed at compile time.
constexpr qint64 kPresetRegionBytes = flash_map::kSmallPresetSlots * flash_map::kSmallPresetBytes
    + (flash_map::kPresetSlotCount - flash_map::kSmallPresetSlots) * flash_map::kLargePresetBytes;

} // namespace

UsageService::UsageService(SimDevice &device, std::shared_ptr<NorFlash> flash) : _device(device), _flash(std::move(flash)) {}

bool UsageService::handle(const OscMessage &message)
{
    if (message.address != asset_protocol::kUsage)
        return false;
    const auto fonts = readFontBlob(_flash->view(flash_map::kFontBlobStart, flash_map::kFontBlobMaxBytes));
    const auto sprites = readSpriteBlob(_flash->view(flash_map::kSpriteBlobStart, flash_map::kSpriteRegionBytes));
    qint64 presetBytes = 0;
    // Each stored preset counts its header plus its clamped data, not its whole slot, so a
    // 200-byte preset adds 304 bytes.
    for (const StoredPreset &p : PresetSlots(*_flash).list())
        presetBytes += PresetSlots::kHeaderBytes + p.dataBytes;

    // A blob that does not parse reports 0 bytes used.
    _device.reply(asset_protocol::kUsage, {"fonts", fonts ? fonts->totalBytes : 0, flash_map::kFontBlobMaxBytes});
    _device.reply(asset_protocol::kUsage, {"sprites", sprites ? sprites->usedBytes : 0, flash_map::kSpriteRegionBytes});
    _device.reply(asset_protocol::kUsage, {"presets", presetBytes, kPresetRegionBytes});
    return true;
}

/*
 * Answers sprite count and info requests by reading the sprite blob from the flash anew on each
 * request, so nothing is cached between requests. Any other address returns false and is left to
 * other services.
 */
#include "asset_catalog_sprites.h"

#include "asset_catalog_sprite_blob.h"
#include "assets/asset_protocol.h"
#include "assets/flash_map.h"
#include "nor_flash.h"
#include "sim_device.h"

SpriteCatalogService::SpriteCatalogService(SimDevice &device, std::shared_ptr<const NorFlash> flash)
    : _device(device), _flash(std::move(flash))
{
}

bool SpriteCatalogService::handle(const OscMessage &message)
{
    const bool isCount = message.address == asset_protocol::kSpriteCount;
    if (!isCount && message.address != asset_protocol::kSpriteInfo)
        return false;

    // An invalid blob counts as no sprites: count answers 0 and every info index is out of range.
    const auto blob = readSpriteBlob(_flash->view(flash_map::kSpriteBlobStart, flash_map::kSpriteRegionBytes));
    const QList<SpriteBlobEntry> sprites = blob ? blob->sprites : QList<SpriteBlobEntry>();
    if (isCount) {
        _device.reply(asset_protocol::kSpriteCount, {sprites.size()});
        return true;
    }
    // A missing or non-integer index becomes -1 and takes the empty reply.
    const qint64 index = !message.args.isEmpty() && message.args[0].isInt() ? message.args[0].toInt() : -1;
    if (index < 0 || index >= sprites.size()) {
        _device.reply(asset_protocol::kSpriteInfo, {index, QString(), 0, 0});
        return true;
    }
    const SpriteBlobEntry &s = sprites[index];
    _device.reply(asset_protocol::kSpriteInfo, {index, s.name, s.width, s.height});
    return true;
}

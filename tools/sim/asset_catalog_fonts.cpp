/*
 * Answers the simulator's font queries from the font blob in the simulated flash: the font count,
 * a text description per index, and a table entry per index.
 */
#include "asset_catalog_fonts.h"

#include "asset_catalog_font_blob.h"
#include "assets/asset_protocol.h"
#include "assets/flash_map.h"
#include "nor_flash.h"
#include "sim_device.h"

FontCatalogService::FontCatalogService(SimDevice &device, std::shared_ptr<const NorFlash> flash)
    : _device(device), _flash(std::move(flash))
{
}

bool FontCatalogService::handle(const OscMessage &message)
{
    const bool isCount = message.address == asset_protocol::kFontCount;
    const bool isInfo = message.address == asset_protocol::kFontInfo;
    const bool isEntry = message.address == asset_protocol::kFontEntry;
    if (!isCount && !isInfo && !isEntry)
        return false;

    // The blob is read from flash again on every query, so a blob written since the last query is
    // seen; an invalid blob answers as zero fonts.
    const auto blob = readFontBlob(_flash->view(flash_map::kFontBlobStart, flash_map::kFontBlobMaxBytes));
    const QList<FontBlobEntry> fonts = blob ? blob->fonts : QList<FontBlobEntry>();
    if (isCount) {
        _device.reply(asset_protocol::kFontCount, {fonts.size()});
        return true;
    }
    // A missing or non-integer first argument becomes index -1, which is never known, so it gets
    // the empty reply with -1 echoed back.
    const qint64 index = !message.args.isEmpty() && message.args[0].isInt() ? message.args[0].toInt() : -1;
    const bool known = index >= 0 && index < fonts.size();
    if (isInfo) {
        // Family, variant and the offered sizes are joined by the field separator; an unknown
        // index gets an empty description.
        const QString description = known ? QStringList{fonts[index].family, fonts[index].variant,
                                                        QLatin1String(kOfferedSizes)}
                                                .join(QLatin1Char(kFieldSeparator))
                                          : QString();
        _device.reply(asset_protocol::kFontInfo, {index, description});
    } else if (known) {
        const FontBlobEntry &f = fonts[index];
        _device.reply(asset_protocol::kFontEntry, {index, f.family, f.variant, f.offset, f.length});
    } else {
        // An unknown index still gets a reply: empty names, offset -1 and length 0.
        _device.reply(asset_protocol::kFontEntry, {index, QString(), QString(), -1, 0});
    }
    return true;
}

#include "asset_catalog_fonts.h"

#include "asset_catalog_flash_map.h"
#include "asset_catalog_font_blob.h"
#include "nor_flash.h"
#include "sim_device.h"

namespace {

const QString kCountAddress = QStringLiteral("/assets/fonts/count");
const QString kInfoAddress = QStringLiteral("/assets/fonts/info");
const QString kEntryAddress = QStringLiteral("/assets/fonts/entry");

} // namespace

FontCatalogService::FontCatalogService(SimDevice &device, std::shared_ptr<const NorFlash> flash)
    : _device(device), _flash(std::move(flash))
{
}

bool FontCatalogService::handle(const OscMessage &message)
{
    const bool isCount = message.address == kCountAddress;
    const bool isInfo = message.address == kInfoAddress;
    const bool isEntry = message.address == kEntryAddress;
    if (!isCount && !isInfo && !isEntry)
        return false;

    const auto blob = readFontBlob(_flash->view(flash_map::kFontBlobAddress, flash_map::kFontBlobMaxBytes));
    const QList<FontBlobEntry> fonts = blob ? blob->fonts : QList<FontBlobEntry>();
    if (isCount) {
        _device.reply(kCountAddress, {fonts.size()});
        return true;
    }
    const qint64 index = !message.args.isEmpty() && message.args[0].isInt() ? message.args[0].toInt() : -1;
    const bool known = index >= 0 && index < fonts.size();
    if (isInfo) {
        const QString description = known ? QStringList{fonts[index].family, fonts[index].variant,
                                                        QLatin1String(kOfferedSizes)}
                                                .join(QLatin1Char(kFieldSeparator))
                                          : QString();
        _device.reply(kInfoAddress, {index, description});
    } else if (known) {
        const FontBlobEntry &f = fonts[index];
        _device.reply(kEntryAddress, {index, f.family, f.variant, f.offset, f.length});
    } else {
        _device.reply(kEntryAddress, {index, QString(), QString(), -1, 0});
    }
    return true;
}

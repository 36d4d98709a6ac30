#include "lut3d_service.h"

#include "asset_catalog_blob_fields.h"
#include "assets/flash_map.h"
#include "nor_flash.h"
#include "sim_device.h"

namespace {

// Send 1's colour page owns the LUT; the device also answers the short top-level form.
const QString kSendPrefix = QStringLiteral("/send/1/color/lut3d/");
const QString kTopLevelPrefix = QStringLiteral("/lut3d/");

// "apply", "status" or "enable" for an address of this service, else an empty view.
QStringView action(const QString &address)
{
    for (const QString &prefix : {kSendPrefix, kTopLevelPrefix}) {
        if (address.startsWith(prefix))
            return QStringView(address).sliced(prefix.size());
    }
    return {};
}

constexpr qint64 kMarkerOffset = 4;
constexpr quint32 kMarker = 0xFFFFFFFFu;
constexpr qint64 kNameOffset = 8;
constexpr qint64 kNameBytes = 32;

} // namespace

static_assert(Lut3dService::kBlobBytes == 29518);

Lut3dService::Lut3dService(SimDevice &device, std::shared_ptr<const NorFlash> flash)
    : _device(device), _flash(std::move(flash))
{
}

Lut3dStatus Lut3dService::_apply()
{
    using namespace blob_fields;
    const QByteArrayView blob = _flash->view(flash_map::kLut3dStart, kBlobBytes);
    if (!hasTag(blob, 0, "LUT3") || u32(blob, kMarkerOffset) != kMarker)
        return Lut3dStatus::noBlob;
    // Erased flash reads 0xFFFF, which no 12-bit code can be: a short write shows here.
    for (qint64 at = kHeaderBytes; at < kBlobBytes; at += 2) {
        if (u16(blob, at) > kMaxCode)
            return Lut3dStatus::incomplete;
    }
    _active = true;
    _name = name(blob, kNameOffset, kNameBytes);
    return Lut3dStatus::applied;
}

bool Lut3dService::handle(const OscMessage &message)
{
    const QString &address = message.address;
    const QStringView what = action(address);
    if (what == u"apply") {
        const Lut3dStatus status = _apply();
        _device.reply(address, {int(status), status == Lut3dStatus::applied ? _name : QString()});
    } else if (what == u"status") {
        _device.reply(address, {_active ? 1 : 0, _active ? _name : QString()});
    } else if (what == u"enable") {
        if (message.args.isEmpty()) { // a query
            _device.reply(address, {_active ? 1 : 0});
            return true;
        }
        const OscValue &on = message.args[0];
        if (on.isBool() ? on.toBool() : on.toDouble() != 0)
            _apply();
        else
            _active = false;
        _device.report(address, {_active ? 1 : 0});
    } else {
        return false;
    }
    return true;
}

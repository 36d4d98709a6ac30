/*
 * Answers the 3D LUT apply, status and enable requests, under send 1's colour page or in the short
 * form, by reading the LUT blob from the shared read-only flash. _apply checks the blob's magic,
 * its marker and every lattice word before it sets the active flag and the name. Status and enable
 * then report that state. A failed apply returns early and leaves the earlier state as it was.
 */
#include "lut3d_service.h"

#include "asset_catalog_blob_fields.h"
#include "nor_flash.h"
#include "sim_device.h"

using namespace lut3d_protocol;

namespace {

enum class Action { none, apply, status, enable };

// Send 1's colour page owns the LUT; the device also answers the short top-level form (the
// address under the colour page alone: "/lut3d/apply").
Action actionOf(const QString &address)
{
    static const QString base = colorBase(kLutSend);
    // An address without the colour page prefix is compared whole against the same leaves.
    const QStringView leaf = address.startsWith(base) ? QStringView(address).sliced(base.size()) : QStringView(address);
    if (leaf == kApply)
        return Action::apply;
    if (leaf == kStatus)
        return Action::status;
    if (leaf == kEnable)
        return Action::enable;
    return Action::none;
}

} // namespace

Lut3dService::Lut3dService(SimDevice &device, std::shared_ptr<const NorFlash> flash)
    : _device(device), _flash(std::move(flash))
{
}

Lut3dStatus Lut3dService::_apply()
{
    using namespace blob_fields;
    const QByteArrayView blob = _flash->view(kFlashAddress, kBlobBytes);
    if (!hasTag(blob, 0, kMagic) || u32(blob, kMarkerOffset) != kMarker)
        return Lut3dStatus::noBlob;
    // Erased flash reads 0xFFFF, which no 12-bit code can be: a short write shows here.
    for (qint64 at = kHeaderBytes; at < kBlobBytes; at += 2) {
        if (u16(blob, at) > quint16(kMaxCode))
            return Lut3dStatus::incomplete;
    }
    _active = true;
    _name = name(blob, kNameOffset, kNameFieldBytes);
    return Lut3dStatus::applied;
}

bool Lut3dService::handle(const OscMessage &message)
{
    const QString &address = message.address;
    const Action what = actionOf(address);
    if (what == Action::apply) {
        const Lut3dStatus status = _apply();
        _device.reply(address, {int(status), status == Lut3dStatus::applied ? _name : QString()});
    } else if (what == Action::status) {
        _device.reply(address, {_active ? 1 : 0, _active ? _name : QString()});
    } else if (what == Action::enable) {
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

/*
 * Keeps the state of each sprite region for the simulated device and answers the sprite live
 * addresses. handle takes the configuration reset first, then claims every address under the
 * sprite live prefix, including malformed ones, so none of them reaches the parameter store. Show,
 * hide and move are echoed to every controller; scale, copper and palette change state without a
 * report.
 */
#include "sprite_live_service.h"

#include "assets/asset_protocol.h"
#include "sim_device.h"

namespace {

// A live palette blob of any other size is ignored.
constexpr qsizetype kPaletteBytes = 64;

// The first `count` arguments exist and are all integers (the device reads nothing else).
bool integers(const OscArgs &args, qsizetype count)
{
    // Arguments beyond count are allowed and not checked, so a show with six arguments still
    // passes integers(args, 5).
    if (args.size() < count)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        if (!args[i].isInt())
            return false;
    }
    return true;
}

} // namespace

const SpriteLiveService::Region *SpriteLiveService::region(int send, int region) const
{
    // A lookup never creates a region, unlike _region, which inserts one on first use.
    const auto it = _regions.constFind(qMakePair(send, region));
    return it == _regions.constEnd() ? nullptr : &*it;
}

bool SpriteLiveService::handle(const OscMessage &message)
{
    const QString &a = message.address;
    const OscArgs &args = message.args;
    // The reset is reported before the restored values, so a controller sees the reset first and
    // then each default.
    if (a == asset_protocol::kConfigReset) {
        _regions.clear();
        const QStringList restored = _device.resetParameters();
        _device.report(asset_protocol::kConfigReset);
        _device.reportStored(restored);
        return true;
    }
    if (!a.startsWith(asset_protocol::kSpriteLivePrefix))
        return false;
    if (a == asset_protocol::kSpriteShow) {
        // A region is created only after the arguments pass the check; mid(0, 5) leaves any extra
        // arguments out of the echo.
        if (integers(args, 5)) {
            Region &r = _region(args);
            r.sprite = int(args[2].toInt());
            r.x = int(args[3].toInt());
            r.y = int(args[4].toInt());
            r.shown = true;
            _device.report(asset_protocol::kSpriteShow, args.mid(0, 5));
        }
        // Claimed even when malformed, so a bad show never falls through to the parameter store.
        return true;
    }
    if (a == asset_protocol::kSpriteHide) {
        if (integers(args, 2)) {
            Region &r = _region(args);
            r.shown = false;
            // Dropping the live palette makes the region use its stored palette again.
            r.livePalette.clear();
            _device.report(asset_protocol::kSpriteHide, args.mid(0, 2));
        }
        return true;
    }
    if (a == asset_protocol::kSpriteMove) {
        if (integers(args, 4)) {
            Region &r = _region(args);
            r.x = int(args[2].toInt());
            r.y = int(args[3].toInt());
            _device.report(asset_protocol::kSpriteMove, args.mid(0, 4));
        }
        return true;
    }
    if (a == asset_protocol::kSpriteScale) {
        // A scale below 1 is ignored and the old scale stays.
        if (integers(args, 3) && args[2].toInt() >= 1)
            _region(args).scale = int(args[2].toInt());
        return true;
    }
    if (a == asset_protocol::kSpriteCopper) {
        // A nonzero fourth argument turns cycling on for that palette entry; sending the same
        // entry again overwrites it.
        if (integers(args, 4))
            _region(args).copper.insert(int(args[2].toInt()), args[3].toInt() != 0);
        return true;
    }
    if (a == asset_protocol::kSpritePalette) {
        if (integers(args, 2) && args.size() >= 3 && args[2].isBytes() && args[2].toBytes().size() == kPaletteBytes)
            _region(args).livePalette = args[2].toBytes();
        return true;
    }
    // An unknown address under the sprite prefix falls through to later services.
    return false; // catalog and flash queries belong to other parts of the device
}

#include "sprite_live_service.h"

#include "sim_device.h"

namespace {

const QString kShow = QStringLiteral("/assets/sprites/show");
const QString kHide = QStringLiteral("/assets/sprites/hide");
const QString kMove = QStringLiteral("/assets/sprites/move");
const QString kScale = QStringLiteral("/assets/sprites/scale");
const QString kCopper = QStringLiteral("/assets/sprites/copper");
const QString kPalette = QStringLiteral("/assets/sprites/palette");
const QString kConfigReset = QStringLiteral("/config/reset");
constexpr qsizetype kPaletteBytes = 64;

// The first `count` arguments exist and are all integers (the device reads nothing else).
bool integers(const OscArgs &args, qsizetype count)
{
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
    const auto it = _regions.constFind(qMakePair(send, region));
    return it == _regions.constEnd() ? nullptr : &*it;
}

bool SpriteLiveService::handle(const OscMessage &message)
{
    const QString &a = message.address;
    const OscArgs &args = message.args;
    if (a == kConfigReset) {
        _regions.clear();
        _device.resetParameters();
        _device.report(kConfigReset);
        return true;
    }
    if (!a.startsWith(QLatin1String("/assets/sprites/")))
        return false;
    if (a == kShow) {
        if (integers(args, 5)) {
            Region &r = _region(args);
            r.sprite = int(args[2].toInt());
            r.x = int(args[3].toInt());
            r.y = int(args[4].toInt());
            r.shown = true;
            _device.report(kShow, args.mid(0, 5));
        }
        return true;
    }
    if (a == kHide) {
        if (integers(args, 2)) {
            Region &r = _region(args);
            r.shown = false;
            r.livePalette.clear();
            _device.report(kHide, args.mid(0, 2));
        }
        return true;
    }
    if (a == kMove) {
        if (integers(args, 4)) {
            Region &r = _region(args);
            r.x = int(args[2].toInt());
            r.y = int(args[3].toInt());
            _device.report(kMove, args.mid(0, 4));
        }
        return true;
    }
    if (a == kScale) {
        if (integers(args, 3) && args[2].toInt() >= 1)
            _region(args).scale = int(args[2].toInt());
        return true;
    }
    if (a == kCopper) {
        if (integers(args, 4))
            _region(args).copper.insert(int(args[2].toInt()), args[3].toInt() != 0);
        return true;
    }
    if (a == kPalette) {
        if (integers(args, 2) && args.size() >= 3 && args[2].isBytes() && args[2].toBytes().size() == kPaletteBytes)
            _region(args).livePalette = args[2].toBytes();
        return true;
    }
    return false; // catalog and flash queries belong to other parts of the device
}

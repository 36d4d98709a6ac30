/*
 * Keeps the posterize thresholds and region bands per index and answers or updates them by the
 * index argument. Queries reach only the asker through reply(); changes go to every controller
 * through report(). Index errors and wrong argument types are dropped without a reply. A
 * configuration reset restores the defaults in _reset() but returns false, so later handlers and
 * the store still see it.
 */
#include "poster_service.h"

#include "assets/asset_protocol.h"
#include "sends/poster_pattern.h"
#include "sim_device.h"

#include <algorithm>
#include <optional>

using namespace poster_protocol;

namespace {

constexpr int kWhite = 0xFFFFFF;

bool integers(const OscArgs &args, qsizetype count)
{
    // Only the first count arguments must be ints; any further arguments are ignored.
    return args.size() >= count && std::all_of(args.begin(), args.begin() + count, [](const OscValue &v) { return v.isInt(); });
}

// The index a message names, when it is an integer within count.
std::optional<int> indexOf(const OscArgs &args, int count)
{
    if (args.isEmpty() || !args[0].isInt() || args[0].toInt() < 0 || args[0].toInt() >= count)
        return std::nullopt;
    return int(args[0].toInt());
}

} // namespace

PosterService::PosterService(SimDevice &device) : _device(device)
{
    _reset();
}

void PosterService::_reset()
{
    _thresholds.fill(kMaxCode);
    _bands.fill({poster_pattern::kSolid, kWhite});
}

bool PosterService::handle(const OscMessage &message)
{
    const QString &a = message.address;
    if (a == asset_protocol::kConfigReset) {
        _reset();
        // Returning false passes the reset on to the following services and to the device's own
        // handling.
        return false; // the rest of the device resets too
    }
    if (a == kThreshold) {
        _threshold(message.args);
        return true;
    }
    if (a == kBand) {
        _band(message.args);
        return true;
    }
    return false;
}

void PosterService::_threshold(const OscArgs &args)
{
    if (args.isEmpty()) {
        for (int i = 0; i < kThresholdCount; ++i)
            _device.reply(kThreshold, _thresholdArgs(i));
        return;
    }
    const std::optional<int> index = indexOf(args, kThresholdCount);
    if (!index)
        return;
    // An index alone is a query for that index; with more arguments the message is a change.
    if (args.size() == 1) {
        _device.reply(kThreshold, _thresholdArgs(*index));
        return;
    }
    if (!integers(args, 2))
        return;
    // Values outside 0..kMaxCode are clamped, not refused: -5 stores 0.
    _thresholds[size_t(*index)] = int(std::clamp<qint64>(args[1].toInt(), 0, kMaxCode));
    _device.report(kThreshold, _thresholdArgs(*index));
}

void PosterService::_band(const OscArgs &args)
{
    if (args.isEmpty()) {
        for (int i = 0; i < kRegionCount; ++i)
            _device.reply(kBand, _bandArgs(i));
        return;
    }
    const std::optional<int> index = indexOf(args, kRegionCount);
    if (!index)
        return;
    if (args.size() == 1) {
        _device.reply(kBand, _bandArgs(*index));
        return;
    }
    if (!integers(args, 3))
        return;
    // The type is stored as sent, while the colour is kept to the bits of kColourMask, so a
    // negative int is read as its unsigned bit pattern before masking.
    _bands[size_t(*index)] = {int(args[1].toInt()), int(quint32(args[2].toInt()) & kColourMask)};
    _device.report(kBand, _bandArgs(*index));
}

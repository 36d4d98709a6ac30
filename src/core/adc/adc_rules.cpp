/*
 * Turns device reports into bounded control values, and control values into messages, for the
 * analog decoder and the sync settings. number() is the shared reader: each reader parses through
 * it, then clamps. A malformed report therefore yields nothing, and an out-of-range one yields an
 * edge value. Gains are halved on the way in and doubled on the way out.
 */
#include "adc_rules.h"

#include "adc_protocol.h"

#include <algorithm>
#include <cmath>

namespace adc_rules {

std::optional<double> number(const OscValue &value)
{
    double v = 0;
    if (value.isNumber()) {
        v = value.toDouble();
    } else if (const QString *text = value.stringIf()) {
        bool ok = false;
        // Text is trimmed first, so " 12 " reads as 12; text that does not parse refuses the
        // value.
        v = text->trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Infinity and NaN are refused here, so the callers' clamps only ever see finite numbers.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

int truncatedInto(double value, int lo, int hi)
{
    // For example, 600.7 into -512..511 clamps to 511, and -3.9 truncates to -3, not -4.
    return int(std::trunc(std::clamp(value, double(lo), double(hi))));
}

int roundedInto(double value, int lo, int hi)
{
    if (std::isnan(value))
        return lo;
    return int(std::round(std::clamp(value, double(lo), double(hi))));
}

std::pair<int, int> windowRange(int position)
{
    using namespace adc_protocol;
    // Positions 0 and 1 are the horizontal start and end (-512..511); positions 2 and 3 are the
    // vertical ones (-8..7).
    return position < 2 ? std::pair{kWindowHMin, kWindowHMax} : std::pair{kWindowVMin, kWindowVMax};
}

std::optional<Window> readWindow(const OscArgs &args)
{
    // Arguments beyond four are ignored, and a single unreadable number refuses the whole window.
    if (args.size() < adc_protocol::kWindowValues)
        return std::nullopt;
    Window window{};
    for (int i = 0; i < adc_protocol::kWindowValues; ++i) {
        const std::optional<double> v = number(args[i]);
        if (!v)
            return std::nullopt;
        const auto [lo, hi] = windowRange(i);
        window[size_t(i)] = truncatedInto(*v, lo, hi);
    }
    return window;
}

OscArgs windowArgs(const Window &window)
{
    OscArgs args;
    for (int v : window)
        args << v;
    return args;
}

std::optional<int> readInt(const OscArgs &args, int lo, int hi)
{
    if (args.isEmpty())
        return std::nullopt;
    const std::optional<double> v = number(args.first());
    if (!v)
        return std::nullopt;
    return truncatedInto(*v, lo, hi);
}

std::optional<bool> readSwitch(const OscArgs &args)
{
    if (args.isEmpty())
        return std::nullopt;
    const std::optional<double> v = number(args.first());
    if (!v)
        return std::nullopt;
    // Any non-zero number reads as on, so the anti-alias enable's 15 counts as on.
    return *v != 0;
}

int cutoffMhz(int index)
{
    // For example, index 20 clamps to 15 and gives 145, and -1 gives 10.
    return adc_protocol::kCutoffMhz[size_t(std::clamp(index, 0, adc_protocol::kCutoffIndexMax))];
}

int nearestCutoffIndex(double mhz)
{
    if (std::isnan(mhz))
        return 0;
    int best = 0;
    // For example, 13 MHz is 1 away from both 12 and 14. Since 14 is not strictly nearer, index 1
    // (12) stays.
    for (int i = 1; i <= adc_protocol::kCutoffIndexMax; ++i) {
        // Strictly nearer only: on a tie the lower index stays.
        if (std::abs(mhz - cutoffMhz(i)) < std::abs(mhz - cutoffMhz(best)))
            best = i;
    }
    return best;
}

std::optional<int> cutoffIndexToSend(double mhz, int currentIndex)
{
    const int index = nearestCutoffIndex(mhz);
    // Small knob moves that land on the same index send nothing.
    if (index == currentIndex)
        return std::nullopt;
    return index;
}

OscArgs gainArgs(const Gains &shown)
{
    OscArgs args;
    for (double g : shown)
        args << float(g * adc_protocol::kGainDeviceScale);
    return args;
}

std::optional<Gains> readGains(const OscArgs &args)
{
    if (args.size() < adc_protocol::kGainChannels)
        return std::nullopt;
    Gains gains{};
    for (int i = 0; i < adc_protocol::kGainChannels; ++i) {
        const std::optional<double> v = number(args[i]);
        if (!v)
            return std::nullopt;
        // For example, a report of 5.0 halves to 2.5 and clamps to 2.0, while a report of 2.0
        // reads as unity, 1.0.
        gains[size_t(i)] = std::clamp(*v / adc_protocol::kGainDeviceScale, 0.0, adc_protocol::kGainShownMax);
    }
    return gains;
}

std::optional<QString> readSyncMode(const OscArgs &args)
{
    if (args.isEmpty() || !args.first().isString())
        return std::nullopt;
    // The mode is trimmed and lowered, so "Locked " reads as "locked".
    return args.first().toString().trimmed().toLower();
}

bool genlockEnabled(const QString &syncMode)
{
    // Every mode except "locked", in any case or spacing, enables genlock.
    return syncMode.trimmed().toLower() != adc_protocol::kSyncLocked;
}

std::optional<bool> readGenlock(const OscArgs &args)
{
    if (args.isEmpty() || !args.first().isBool())
        return std::nullopt;
    return args.first().toBool();
}

} // namespace adc_rules

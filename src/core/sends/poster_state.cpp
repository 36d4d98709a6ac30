/*
 * Holds the posterize settings and turns them into device messages and back. Thresholds are never
 * stored: callers derive them from the master curve with thresholds() and hand them to
 * pushMessages, which builds the full update. The receive methods check argument count, type and
 * index before changing anything. Until a region gets a colour, regionColour falls back to the
 * grey ramp.
 */
#include "poster_state.h"

#include "poster_pattern.h"

#include <algorithm>
#include <cmath>

using namespace poster_protocol;

namespace {

// The first count arguments exist and are integers.
bool integers(const OscArgs &args, qsizetype count)
{
    // The count is checked first so that begin() + count stays within the arguments.
    return args.size() >= count && std::all_of(args.begin(), args.begin() + count, [](const OscValue &v) { return v.isInt(); });
}

int zebraValue(qint64 v)
{
    return int(std::clamp<qint64>(v, 0, kZebraMax));
}

constexpr quint32 greyRgb(quint32 grey)
{
    return grey << 16 | grey << 8 | grey;
}

} // namespace

PosterState::PosterState()
{
    // Every region starts solid with no stored colour, so it shows the grey ramp.
    _types.fill(poster_pattern::kSolid);
}

std::vector<double> PosterState::thresholds(const CurveSlots &master)
{
    std::vector<double> levels;
    for (int i = 0; i < master.size(); ++i) {
        const QPointF &p = master[i];
        if (!CurveSlots::isFree(p) && p.y() > 0 && p.y() < 1)
            levels.push_back(p.y());
    }
    // Sorted ascending before truncating, so the lowest kThresholdCount levels are the ones kept.
    std::sort(levels.begin(), levels.end());
    if (levels.size() > size_t(kThresholdCount))
        levels.resize(size_t(kThresholdCount));
    return levels;
}

int PosterState::regionAt(double level, const std::vector<double> &thresholds)
{
    for (size_t i = 0; i < thresholds.size(); ++i) {
        // A level equal to a threshold belongs to the lower region; with thresholds {0.3, 0.6},
        // 0.3 gives 0, 0.5 gives 1 and 0.9 gives 2.
        if (level <= thresholds[i])
            return int(i);
    }
    return int(thresholds.size()); // the last region: its upper bound is 1
}

int PosterState::thresholdCode(double level)
{
    // For example, 0.5 * 255 = 127.5 rounds to code 128; out-of-range levels clamp to 0 or 255.
    return int(std::clamp<long>(std::lround(level * kMaxCode), 0, kMaxCode));
}

quint32 PosterState::regionColour(int region, int thresholdCount) const
{
    // A stored colour wins even when it is black, since presence is tracked by the optional rather
    // than by the value.
    if (const auto stored = _colours[size_t(region)])
        return *stored;
    return greyColour(region, thresholdCount);
}

quint32 PosterState::greyColour(int region, int thresholdCount)
{
    if (thresholdCount <= 0)
        return greyRgb(255);
    // Example: with 5 thresholds, region 2 gives 2 * 255 / 5 = 102, so 0x666666; region 5 reaches
    // white.
    return greyRgb(quint32(std::min(region * 255 / thresholdCount, 255)));
}

void PosterState::setZebra(qint64 width, qint64 repeat)
{
    _zebraWidth = zebraValue(width);
    _zebraRepeat = zebraValue(repeat);
}

OscMessage PosterState::bandMessage(int region, int thresholdCount) const
{
    // Regions past the last threshold repeat the last region's type and colour.
    const int style = std::min(region, thresholdCount);
    return {kBand, {region, regionType(style), qint64(regionColour(style, thresholdCount))}};
}

OscMessage PosterState::zebraMessage() const
{
    return {kZebra, {_zebraWidth, _zebraRepeat}};
}

QList<OscMessage> PosterState::pushMessages(const std::vector<double> &thresholds) const
{
    const int n = int(thresholds.size());
    QList<OscMessage> out{{kDomain, {kDomainLuma}}, {kComp, {kCompOn}}};
    for (int i = 0; i < kThresholdCount; ++i)
        out.append(OscMessage{kThreshold, {i, i < n ? thresholdCode(thresholds[size_t(i)]) : kMaxCode}});
    for (int i = 0; i < kRegionCount; ++i)
        out.append(bandMessage(i, n));
    out.append(zebraMessage());
    out.append({kEnable, {_enabled ? 1 : 0}});
    return out;
}

bool PosterState::receiveEnable(const OscArgs &args)
{
    if (!integers(args, 1))
        return false;
    _enabled = args[0].toInt() != 0;
    return true;
}

bool PosterState::receiveBand(const OscArgs &args)
{
    if (!integers(args, 3) || args[0].toInt() < 0 || args[0].toInt() >= kRegionCount)
        return false;
    const int region = int(args[0].toInt());
    // The type is stored as received, without checking it against the pattern list.
    _types[size_t(region)] = int(args[1].toInt());
    // The received colour is masked to 24 bits and becomes a stored colour, replacing the grey
    // fallback.
    _colours[size_t(region)] = quint32(args[2].toInt()) & kColourMask;
    return true;
}

bool PosterState::receiveZebra(const OscArgs &args)
{
    if (!integers(args, 2))
        return false;
    // Clamped to 0..kZebraMax by setZebra.
    setZebra(args[0].toInt(), args[1].toInt());
    return true;
}

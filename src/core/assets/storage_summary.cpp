/*
 * Turns per-region byte counts into the storage bar's segments and legend strings. segments walks
 * the fixed region order, finds each region by name, gives every region in use a weight in
 * thousandths of the flash (rounded up and clamped), then appends one free segment for the
 * remaining flash. legendText labels any segment with sizeText.
 */
#include "storage_summary.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace storage_summary {

namespace {
const std::array<const char *, 3> kRegionOrder{"fonts", "sprites", "presets"};
constexpr qint64 kMaxWeight = 1000000;
} // namespace

// Below 1024 the count is exact; above it one decimal is shown, so 1536 gives "1.5 KB" and 1048576
// gives "1.0 MB".
QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1024 * 1024)
        return QString::number(double(bytes) / 1024, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

QList<StorageSegment> segments(const QList<RegionUsage> &usages)
{
    QList<StorageSegment> result;
    qint64 total = 0;
    for (const char *region : kRegionOrder) {
        const QString name = QString::fromLatin1(region);
        // With duplicate names only the first usage counts; names absent from kRegionOrder are
        // never shown.
        const auto it = std::find_if(usages.begin(), usages.end(), [&](const RegionUsage &u) { return u.name == name; });
        if (it == usages.end() || it->usedBytes < 1)
            continue;
        // Ceiling, so a region with a single byte in use still shows.
        const qint64 weight = std::clamp((it->usedBytes * 1000 + kFlashBytes - 1) / kFlashBytes, qint64{1}, kMaxWeight);
        result.append({name, it->usedBytes, int(weight), false});
        total += it->usedBytes;
    }
    const qint64 freeBytes = kFlashBytes - total;
    // Rounded apart from the region ceilings, so the weights need not add up to exactly 1000. With
    // one byte used, the region gets 1 and free gets 1000.
    const auto freeWeight = std::llround(double(kFlashBytes * 1000 - total * 1000) / double(kFlashBytes));
    // Usage above kFlashBytes makes freeBytes negative, but its weight never goes below 0.
    result.append({QStringLiteral("free"), freeBytes, int(std::max<qint64>(freeWeight, 0)), true});
    return result;
}

QString legendText(const StorageSegment &segment) { return segment.name + QLatin1Char(' ') + sizeText(segment.bytes); }

} // namespace storage_summary

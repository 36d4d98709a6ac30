#pragma once
// The storage bar's arithmetic: how the 16 MiB flash divides between the regions in use and the
// free rest, as bar weights in thousandths, and sizes in the short form the legend shows.

#include "region_usage.h"

#include <QList>
#include <QString>

struct StorageSegment {
    QString name; // region name, or "free"
    qint64 bytes = 0;
    int weight = 0;
    bool isFree = false;

    bool operator==(const StorageSegment &) const = default;
};

namespace storage_summary {

inline constexpr qint64 kFlashBytes = 0x1000000;

// "1023 B", "1.0 KB", "2.9 MB".
QString sizeText(qint64 bytes);
// fonts, sprites, presets (those with a byte in use, in this order), then the free rest.
QList<StorageSegment> segments(const QList<RegionUsage> &usages);
// name + " " + size; "free " + size for the rest.
QString legendText(const StorageSegment &segment);

} // namespace storage_summary

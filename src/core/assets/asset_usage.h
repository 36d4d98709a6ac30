#pragma once
// How full each flash region is, as the device reports it: one reply per region to a single
// "/assets/usage" request, with no count announced, so replies are collected until the device
// has been quiet for a while.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>

class Network;
class OscRegistry;

struct RegionUsage {
    QString name; // "fonts", "sprites" or "presets"
    qint64 used = 0;

    bool operator==(const RegionUsage &) const = default;
};

struct UsageTiming {
    std::chrono::milliseconds quiet{700}; // collection ends this long after the last reply
    std::chrono::milliseconds tick{100};  // how often the quiet time is checked
};

namespace asset_usage {

QCoro::Task<QList<RegionUsage>> collect(Network &network, OscRegistry &registry, UsageTiming timing = {});

} // namespace asset_usage

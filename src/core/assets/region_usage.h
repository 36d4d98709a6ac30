#pragma once
// How full each region of the flash is: "/assets/usage" is sent once and answered with any number
// of messages, one per region ([name, used bytes, capacity]); they are collected until the device
// has been quiet for a while.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

class Network;
class OscRegistry;

struct RegionUsage {
    QString name;    // "fonts", "sprites", "presets"
    qint64 usedBytes = 0;
    std::optional<qint64> capacityBytes; // the third argument, when the device sends an integer

    bool operator==(const RegionUsage &) const = default;
};

struct RegionUsageTiming {
    std::chrono::milliseconds quiet{700};        // collection ends this long after the last reply
    std::chrono::milliseconds checkInterval{100}; // how often the quiet time is looked at
};

// Replies with fewer than three arguments, or with a name or used count of the wrong kind, are
// left out. The first quiet period counts from the request.
QCoro::Task<QList<RegionUsage>> collectRegionUsage(Network &network, OscRegistry &registry,
                                                   RegionUsageTiming timing = {});

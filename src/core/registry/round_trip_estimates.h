#pragma once
// The round-trip estimates of one link and registry, one per kind of request. They hang off the
// link as its child: flows make a NorClient per operation and drop it, so the client cannot keep
// what it learned, while the link lives as long as the device connection it measures. They start
// over when the link is pointed at another device.

#include "round_trip_estimator.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class Network;
class OscRegistry;

class RoundTripEstimates : public QObject {
    Q_OBJECT
public:
    // The estimates of this pair, made on first use.
    static RoundTripEstimates &of(Network &network, OscRegistry &registry);

    // The estimator of one kind of request (requests whose answers take about as long). Shared, so
    // a request under way keeps its own even if the estimates start over meanwhile.
    std::shared_ptr<RoundTripEstimator> forRequest(const QString &kind);

private:
    RoundTripEstimates(Network &network, const OscRegistry *registry);

    Network &_network;
    const OscRegistry *_registry; // identifies the pair; never used to reach the registry
    std::optional<QHostAddress> _deviceAddress;
    std::optional<int> _devicePort;
    QHash<QString, std::shared_ptr<RoundTripEstimator>> _byKind;
};

/*
 * Keeps one round-trip estimator per kind of request for each pair of link and registry, as a
 * child object of the link that is found again among its direct children. Every estimator is
 * dropped when the link's device address or port differs from the one last seen.
 */
#include "round_trip_estimates.h"

#include "link/network.h"

RoundTripEstimates::RoundTripEstimates(Network &network, const OscRegistry *registry)
    : QObject(&network), _network(network), _registry(registry)
{
}

RoundTripEstimates &RoundTripEstimates::of(Network &network, OscRegistry &registry)
{
    for (RoundTripEstimates *estimates : network.findChildren<RoundTripEstimates *>(Qt::FindDirectChildrenOnly)) {
        if (estimates->_registry == &registry)
            return *estimates;
    }
    // The constructor makes the link its Qt parent, so the estimates are deleted along with the
    // link.
    return *new RoundTripEstimates(network, &registry); // owned by the link
}

std::shared_ptr<RoundTripEstimator> RoundTripEstimates::forRequest(const QString &kind)
{
    // What was learned about one device says nothing about another.
    if (_network.deviceAddress() != _deviceAddress || _network.devicePort() != _devicePort) {
        _byKind.clear();
        _deviceAddress = _network.deviceAddress();
        _devicePort = _network.devicePort();
    }
    // operator[] inserts an empty pointer for a new kind, and that pointer is then filled here.
    std::shared_ptr<RoundTripEstimator> &estimator = _byKind[kind];
    if (!estimator)
        estimator = std::make_shared<RoundTripEstimator>();
    return estimator;
}

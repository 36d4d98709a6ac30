/*
 * Prints one console line when the controller gains or loses its device. Each change signal from
 * the link or from discovery re-runs the whole check. _reported holds the endpoint last announced,
 * so repeated signals for an unchanged state print nothing.
 */
#include "connection_reporter.h"

#include "discovery/delvo_discovery.h"
#include "link/network.h"
#include "support/console.h"

ConnectionReporter::ConnectionReporter(Network &network, DelvoDiscovery &discovery, QObject *parent)
    : QObject(parent), _network(network), _discovery(discovery)
{
    connect(&_network, &Network::changed, this, &ConnectionReporter::_check);
    connect(&_discovery, &DelvoDiscovery::changed, this, &ConnectionReporter::_check);
}

void ConnectionReporter::_check()
{
    // Discovery names the device once its attempt is over; wait for that rather than print twice.
    const bool connected = _network.isConnected() && !_discovery.isConnecting();
    if (!connected) {
        // A disconnect is printed only when the link itself is down and a connection had been
        // announced. While discovery is still connecting over a live link, nothing is printed.
        if (!_network.isConnected() && !_reported.isEmpty()) {
            consoleLine(QStringLiteral("Disconnected from ") + _reported);
            _reported.clear();
        }
        return;
    }
    const QString endpoint = QStringLiteral("%1:%2").arg(_network.deviceAddress()->toString()).arg(*_network.devicePort());
    if (endpoint == _reported)
        return;
    _reported = endpoint;
    const auto label = _discovery.connectedLabel();
    consoleLine(label ? QStringLiteral("Connected to %1 (%2)").arg(*label, endpoint) : QStringLiteral("Connected to ") + endpoint);
}

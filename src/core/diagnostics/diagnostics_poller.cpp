/*
 * Decides when to ask the feed for a report: on the first frame, on each timer tick, on becoming
 * active and on a new connection. Each of these goes through _request, which sends only while
 * active.
 */
#include "diagnostics_poller.h"

#include "diagnostics_feed.h"
#include "link/network.h"

DiagnosticsPoller::DiagnosticsPoller(DiagnosticsFeed &feed, Network &network, DiagnosticsTiming timing, QObject *parent)
    : QObject(parent), _feed(feed), _network(network)
{
    _refresh.setInterval(timing.refreshInterval);
    connect(&_refresh, &QTimer::timeout, this, &DiagnosticsPoller::_request);
    _refresh.start();
    // Read at construction, so a link that is already up is not taken for a new connection on its
    // first change.
    _wasConnected = network.isConnected();
    connect(&network, &Network::changed, this, &DiagnosticsPoller::_onLinkChanged);
}

void DiagnosticsPoller::firstFrameShown() { _request(); }

void DiagnosticsPoller::setActive(bool active)
{
    // Only the change from inactive to active requests a report, so calling setActive(true) twice
    // sends one request.
    const bool becameActive = active && !_active;
    _active = active;
    if (becameActive)
        _request();
}

void DiagnosticsPoller::_request()
{
    if (_active)
        _feed.requestReport(); // sends nothing while disconnected
}

void DiagnosticsPoller::_onLinkChanged()
{
    const bool connected = _network.isConnected();
    if (connected && !_wasConnected) {
        _feed.clearBuffer();
        _request();
    }
    _wasConnected = connected;
}

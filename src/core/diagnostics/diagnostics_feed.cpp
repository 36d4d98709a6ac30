/*
 * Connects the device's diagnostics replies to a DiagnosticsReassembly and sends requests for a
 * report. reportChanged fires only when a chunk completes a report.
 */
#include "diagnostics_feed.h"

#include "diagnostics_protocol.h"
#include "link/network.h"
#include "registry/osc_registry.h"

using diagnostics_protocol::kShellInfo;

DiagnosticsFeed::DiagnosticsFeed(Network &network, OscRegistry &registry, QObject *parent)
    : QObject(parent), _network(network), _registry(registry)
{
    _registry.registerAddress(kShellInfo);
    _registry.registerListener(kShellInfo, OscListener::of(this, &DiagnosticsFeed::_onChunk));
}

DiagnosticsFeed::~DiagnosticsFeed()
{
    _registry.unregisterListener(kShellInfo, OscListener::of(this, &DiagnosticsFeed::_onChunk));
}

bool DiagnosticsFeed::requestReport()
{
    // isConnected is checked first, so nothing reaches sendOscMessage while disconnected.
    return _network.isConnected() && _network.sendOscMessage(kShellInfo);
}

void DiagnosticsFeed::_onChunk(const OscArgs &args)
{
    if (_reassembly.accept(args))
        emit reportChanged();
}

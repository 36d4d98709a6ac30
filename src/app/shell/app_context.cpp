/*
 * Builds the objects every screen shares and tears them down in a fixed order: the undo journal is
 * made right after the link it needs, while discovery is made only when asked for, once.
 */
#include "app_context.h"

#include "discovery/delvo_discovery.h"
#include "link/network.h"
#include "undo/undo_journal.h"

#include <cassert>

AppContext::AppContext(OscRegistry &registry, std::unique_ptr<Network> network, PlatformServices services)
    : _registry(registry), _network(std::move(network)), _platform(std::move(services)),
      _journal(std::make_unique<UndoJournal>(registry, *_network))
{
}

AppContext::~AppContext()
{
    // The journal is released first, while the link it was built with still exists.
    _journal.reset();
    // Discovery drives the link; it goes first.
    _discovery.reset();
}

DelvoDiscovery &AppContext::startDiscovery(DiscoveryTiming timing, QString defaultHostName)
{
    // A second call breaks this precondition; only debug builds check it.
    assert(!_discovery);
    _discovery = std::make_unique<DelvoDiscovery>(*_network, *_platform.dnsSd, *_platform.preferences, timing,
                                                  std::move(defaultHostName));
    return *_discovery;
}

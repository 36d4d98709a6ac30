#include "app_context.h"

#include "discovery/delvo_discovery.h"
#include "link/network.h"

#include <cassert>

AppContext::AppContext(OscRegistry &registry, std::unique_ptr<Network> network, PlatformServices services)
    : _registry(registry), _network(std::move(network)), _platform(std::move(services))
{
}

AppContext::~AppContext()
{
    // Discovery drives the link; it goes first.
    _discovery.reset();
}

DelvoDiscovery &AppContext::startDiscovery(DiscoveryTiming timing, QString defaultHostName)
{
    assert(!_discovery);
    _discovery = std::make_unique<DelvoDiscovery>(*_network, *_platform.dnsSd, *_platform.preferences, timing,
                                                  std::move(defaultHostName));
    return *_discovery;
}

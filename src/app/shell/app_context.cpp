#include "app_context.h"

#include "discovery/delvo_discovery.h"
#include "link/network.h"
#include "platform/fake_dns_sd_browser.h"

#include <cassert>

PlatformServices fakePlatformServices()
{
    PlatformServices services;
    services.preferences = std::make_unique<MemoryPreferenceStore>();
    services.fileDialogs = std::make_unique<FakeFileDialogs>();
    services.dnsSd = std::make_unique<FakeDnsSdBrowser>();
    services.clipboard = std::make_unique<FakeClipboard>();
    services.appInfo = AppInfo::current();
    return services;
}

AppContext::AppContext(OscRegistry &registry, std::unique_ptr<Network> network)
    : AppContext(registry, std::move(network), fakePlatformServices())
{
}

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

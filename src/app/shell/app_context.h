#pragma once
// The objects every screen shares for the life of the process: the registry, the link, the
// platform's services and, once started, discovery. The most recently created context is the
// current one, which controls look up when they bind (tests create their own).

#include "discovery/discovery_timing.h"
#include "platform/platform_services.h"

#include <memory>

class DelvoDiscovery;
class Network;
class OscRegistry;

class AppContext {
public:
    // Without services: fakes stand in (nothing persisted, nothing browsed, clipboard kept here).
    AppContext(OscRegistry &registry, std::unique_ptr<Network> network);
    AppContext(OscRegistry &registry, std::unique_ptr<Network> network, PlatformServices services);
    ~AppContext();

    OscRegistry &registry() const { return _registry; }
    Network &network() const { return *_network; }
    PlatformServices &platform() { return _platform; }
    const PlatformServices &platform() const { return _platform; }

    // Creates discovery, which starts browsing and retrying at once. Once per context.
    DelvoDiscovery &startDiscovery(DiscoveryTiming timing = {},
                                   QString defaultHostName = QString::fromLatin1(kDefaultDeviceHostName));
    // Nothing until startDiscovery.
    DelvoDiscovery *discovery() const { return _discovery.get(); }

    // The context created last and still alive, or nullptr.
    static AppContext *current();

private:
    OscRegistry &_registry;
    std::unique_ptr<Network> _network;
    PlatformServices _platform;
    std::unique_ptr<DelvoDiscovery> _discovery;
    AppContext *_previous;
};

// Fakes for every service: for tests and for contexts without a platform.
PlatformServices fakePlatformServices();

#pragma once
// The objects every screen shares for the life of the process: the registry, the link, the
// platform's services and, once started, discovery. The window hands them to what it builds;
// bound controls reach the registry and the link through the binding context it provides.

#include "discovery/discovery_timing.h"
#include "platform/platform_services.h"

#include <memory>

class DelvoDiscovery;
class Network;
class OscRegistry;
class UndoJournal;

class AppContext {
public:
    AppContext(OscRegistry &registry, std::unique_ptr<Network> network, PlatformServices services);
    ~AppContext();

    OscRegistry &registry() const { return _registry; }
    Network &network() const { return *_network; }
    // Every change made to the device, to be undone and redone.
    UndoJournal &journal() const { return *_journal; }
    PlatformServices &platform() { return _platform; }
    const PlatformServices &platform() const { return _platform; }

    // Creates discovery, which starts browsing and retrying at once. Once per context.
    DelvoDiscovery &startDiscovery(DiscoveryTiming timing = {},
                                   QString defaultHostName = QString::fromLatin1(kDefaultDeviceHostName));
    // Nothing until startDiscovery.
    DelvoDiscovery *discovery() const { return _discovery.get(); }

private:
    OscRegistry &_registry;
    std::unique_ptr<Network> _network;
    PlatformServices _platform;
    std::unique_ptr<DelvoDiscovery> _discovery;
    std::unique_ptr<UndoJournal> _journal; // last: it goes before the link it listens to
};

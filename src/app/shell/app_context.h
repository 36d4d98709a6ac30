#pragma once
// The objects every screen shares for the life of the process, looked up by type.

#include <memory>

class Network;
class OscRegistry;

class AppContext {
public:
    AppContext(OscRegistry &registry, std::unique_ptr<Network> network);
    ~AppContext();

    OscRegistry &registry() const { return _registry; }
    Network &network() const { return *_network; }

private:
    OscRegistry &_registry;
    std::unique_ptr<Network> _network;
};

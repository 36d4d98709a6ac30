#pragma once
// The objects every screen shares for the life of the process. The most recently created context
// is the current one, which controls look up when they bind (tests create their own).

#include <memory>

class Network;
class OscRegistry;

class AppContext {
public:
    AppContext(OscRegistry &registry, std::unique_ptr<Network> network);
    ~AppContext();

    OscRegistry &registry() const { return _registry; }
    Network &network() const { return *_network; }

    // The context created last and still alive, or nullptr.
    static AppContext *current();

private:
    OscRegistry &_registry;
    std::unique_ptr<Network> _network;
    AppContext *_previous;
};

#include "app_context.h"

#include "link/network.h"

AppContext::AppContext(OscRegistry &registry, std::unique_ptr<Network> network)
    : _registry(registry), _network(std::move(network)) {}

AppContext::~AppContext() = default;

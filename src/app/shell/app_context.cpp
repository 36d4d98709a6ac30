#include "app_context.h"

#include "link/network.h"

namespace {
AppContext *currentContext = nullptr;
}

AppContext::AppContext(OscRegistry &registry, std::unique_ptr<Network> network)
    : _registry(registry), _network(std::move(network)), _previous(currentContext)
{
    currentContext = this;
}

AppContext::~AppContext()
{
    if (currentContext == this)
        currentContext = _previous;
}

AppContext *AppContext::current()
{
    return currentContext;
}

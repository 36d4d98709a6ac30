/*
 * Sends over the link when there is one, then registers the address and dispatches the arguments
 * locally so its listeners get the value at once.
 */
#include "local_echo.h"

#include "binding/binding_context.h"
#include "link/network.h"
#include "registry/osc_registry.h"

void sendWithLocalEcho(const BindingContext &context, const QString &address, const OscArgs &args)
{
    if (!context.registry)
        return;
    if (context.network)
        context.network->sendOscMessage(address, args);
    context.registry->registerAddress(address);
    context.registry->dispatchLocal(address, args);
}

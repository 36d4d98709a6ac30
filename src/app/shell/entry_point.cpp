#include "entry_point.h"

#include "app_context.h"
#include "link/network.h"
#include "link/osc_error.h"
#include "main_window.h"
#include "registry/osc_registry.h"
#include "support/console.h"
#include "support/detached.h"
#include "support/error_hooks.h"

#include <QApplication>

namespace {

QCoro::Task<> connectAtStart(Network &network, Endpoint device)
{
    try {
        co_await network.connect(device.host, device.port);
    } catch (const DelvoError &e) {
        consoleLine(QStringLiteral("Connect to %1 failed: %2").arg(formatEndpoint(device), e.message()));
    }
}

} // namespace

int runDelvoApp(const AppOptions &options)
{
    // Error hooks are in place from here on: GuardedApplication guards every event, and start-up
    // steps below report what escapes them as platform errors.
    std::unique_ptr<AppContext> context;
    try {
        OscRegistry &registry = OscRegistry::instance();
        context = std::make_unique<AppContext>(registry, std::make_unique<Network>(registry));
    } catch (...) {
        reportPlatformError(std::current_exception());
        return 1;
    }

    MainWindow window(*context);
    window.show();
    if (options.device)
        runDetached(connectAtStart(context->network(), *options.device));
    return QApplication::exec();
}

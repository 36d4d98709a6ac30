#include "entry_point.h"

#include "app_context.h"
#include "link/network.h"
#include "link/osc_error.h"
#include "main_window.h"
#include "window_screenshot.h"

#include "controls/app_fonts.h"
#include "gallery/control_gallery.h"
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

    if (!app_fonts::load())
        consoleLine(QStringLiteral("The interface fonts could not be loaded; system fonts are used instead"));

    std::unique_ptr<QWidget> window;
    if (options.gallery)
        window = std::make_unique<ControlGallery>();
    else
        window = std::make_unique<MainWindow>(*context);
    window->show();
    if (options.device)
        runDetached(connectAtStart(context->network(), *options.device));
    if (!options.screenshot.isEmpty())
        saveScreenshotWhenSettled(window.get(), options.screenshot);
    return QApplication::exec();
}

/*
 * Starts the controller. It seeds the registry's defaults, builds the shared context, starts
 * discovery and attaches the console reporter. It then shows either the control gallery or the
 * home page, applies the command-line options and runs the event loop. A failure before any window
 * exists returns exit code 1. On exit the window is destroyed before the context it observes.
 */
#include "entry_point.h"

#include "app_context.h"
#include "connection_reporter.h"
#include "my_app.h"
#include "my_home_page.h"
#include "pages/page_scroll.h"
#include "window_screenshot.h"

#include "controls/app_fonts.h"
#include "discovery/delvo_discovery.h"
#include "gallery/control_gallery.h"
#include "link/network.h"
#include "platform/real_platform_services.h"
#include "registry/osc_registry.h"
#include "support/console.h"
#include "support/error_hooks.h"
#include "video/analog_defaults.h"

#include <QApplication>

int runDelvoApp(const AppOptions &options)
{
    // From here on GuardedApplication guards every event; start-up steps report what escapes them
    // as platform errors.
    std::unique_ptr<AppContext> context;
    try {
        OscRegistry &registry = OscRegistry::instance();
        seedAnalogFormatDefaults(registry);
        context = std::make_unique<AppContext>(registry, std::make_unique<Network>(registry), realPlatformServices());
        // An empty defaultHostName falls back to the built-in host name.
        context->startDiscovery({}, options.defaultHostName.isEmpty() ? QString::fromLatin1(kDefaultDeviceHostName)
                                                                      : options.defaultHostName);
    } catch (...) {
        reportPlatformError(std::current_exception());
        return 1;
    }
    DelvoDiscovery &discovery = *context->discovery();
    // The reporter lives on the stack until the function returns, so it watches the link for the
    // whole event loop.
    ConnectionReporter reporter(context->network(), discovery);

    // Missing fonts are not fatal: the console says so and start-up continues.
    if (!app_fonts::load())
        consoleLine(QStringLiteral("The interface fonts could not be loaded; system fonts are used instead"));

    std::unique_ptr<MyApp> app;
    std::unique_ptr<QWidget> gallery;
    QWidget *window = nullptr;
    if (options.gallery) {
        gallery = std::make_unique<ControlGallery>(BindingContext{&context->registry(), &context->network()});
        window = gallery.get();
    } else {
        app = std::make_unique<MyApp>(*context);
        window = &app->home();
        if (!options.page.isEmpty()) {
            const int index = MyHomePage::pageIndexByName(options.page);
            if (index < 0)
                consoleLine(QStringLiteral("No page called \"%1\"; showing System").arg(options.page));
            // An unknown name gives -1, which is reported and then clamped to 0. For example,
            // "mixr" selects System.
            app->home().selectPage(std::max(index, 0));
        }
    }
    window->show();
    // Demo mode and an explicit device are applied only after the window is shown, and discovery
    // keeps running in both cases.
    if (options.demo)
        discovery.enterDemoMode();
    if (options.device)
        discovery.connectTo(options.device->host, options.device->port);
    if (!options.screenshot.isEmpty()) {
        Network &network = context->network();
        MyHomePage *home = app ? &app->home() : nullptr;
        // The screenshot waits until the device is connected or demo mode is on, and until the
        // selected page, if it is a PageScroll, is no longer busy. In the gallery, home is null,
        // so only the link condition counts.
        saveScreenshotWhenSettled(window, options.screenshot, [&network, &discovery, home] {
            const auto *page = home ? qobject_cast<const PageScroll *>(home->page(home->selectedPage())) : nullptr;
            return (network.isConnected() || discovery.demoMode()) && !(page && page->isBusy());
        });
    }
    const int result = QApplication::exec();
    // The window goes before the context whose objects it observes.
    app.reset();
    // The gallery, like the main window, is destroyed explicitly while the context still exists.
    gallery.reset();
    return result;
}

/*
 * Assembles the services the running program uses: QSettings preferences, Qt file dialogs, Avahi
 * DNS-SD browsing, the system clipboard and this build's app info.
 */
#include "real_platform_services.h"

#include "platform/avahi_dns_sd_browser.h"
#include "qt_file_dialogs.h"

PlatformServices realPlatformServices()
{
    PlatformServices services;
    services.preferences = std::make_unique<QSettingsPreferenceStore>();
    services.fileDialogs = std::make_unique<QtFileDialogs>();
    services.dnsSd = std::make_unique<AvahiDnsSdBrowser>();
    services.clipboard = std::make_unique<SystemClipboard>();
    services.appInfo = AppInfo::current();
    return services;
}

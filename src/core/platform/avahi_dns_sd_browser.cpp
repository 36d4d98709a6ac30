/*
 * Returns a started Avahi browse for the service type, or null when start fails.
 */
#include "avahi_dns_sd_browser.h"

#include "avahi_dns_sd_browse.h"

std::unique_ptr<DnsSdBrowse> AvahiDnsSdBrowser::browse(const QString &serviceType)
{
    auto browse = std::make_unique<AvahiDnsSdBrowse>(serviceType);
    if (!browse->start())
        return nullptr;
    return browse;
}

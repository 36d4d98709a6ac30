#pragma once
// DNS-SD browsing through the Avahi daemon, on the Qt event loop. Each browse is a client of its own
// that follows the daemon: when the daemon goes away its services are dropped, and when it comes
// back the browse starts again by itself.

#include "dns_sd_browser.h"

class AvahiDnsSdBrowser : public DnsSdBrowser {
public:
    // Nothing when no daemon can be reached (no D-Bus system bus, or no Avahi on it); never blocks
    // on the network.
    std::unique_ptr<DnsSdBrowse> browse(const QString &serviceType) override;
};

// Browsing without a reachable daemon: browse() must give nothing at once (discovery tries again
// later), not block waiting for a bus or crash on a half-made client. The e2e test in tests/e2e
// covers browsing against a real daemon.

#include "discovery/dns_sd_service_type.h"
#include "platform/avahi_dns_sd_browser.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points D-Bus clients at a system bus socket that does not exist, and back when done.
class NoSystemBus {
public:
    NoSystemBus()
        : _saved(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")), _wasSet(qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
    {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + _dir.filePath("no-bus").toUtf8());
    }
    ~NoSystemBus()
    {
        if (_wasSet)
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", _saved);
        else
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }

private:
    QTemporaryDir _dir;
    const QByteArray _saved;
    const bool _wasSet;
};

} // namespace

TEST(AvahiDnsSdBrowser, WithoutADaemonBrowseGivesNothing)
{
    const NoSystemBus noBus;
    AvahiDnsSdBrowser browser;
    for (int attempt = 0; attempt < 3; ++attempt) // as discovery retries: each attempt cleans up after itself
        EXPECT_EQ(browser.browse(QString::fromLatin1(kDelvoServiceType)), nullptr);
}

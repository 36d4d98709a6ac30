/*
 * Lists the devices that DNS-SD announces under the device service type. discoverDevices starts a
 * browse, lets it collect answers for the whole timeout, and then turns the services it holds by
 * then into tab-separated lines through discoveredDeviceLines, which picks a host for each service
 * with hostOf.
 */
#include "ctl_discover.h"

#include "ctl_command.h"
#include "discovery/dns_sd_service_type.h"
#include "support/one_shot.h"

#include <QHostAddress>

namespace {

// Prefers an IPv4 address, then the first address of any kind, and only then the host name with
// its trailing dots cut, so "box.local." prints as "box.local".
QString hostOf(const DnsSdService &service)
{
    for (const QString &address : service.addresses) {
        if (QHostAddress(address).protocol() == QAbstractSocket::IPv4Protocol)
            return address;
    }
    if (!service.addresses.isEmpty())
        return service.addresses.first();
    QString host = service.hostName;
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    return host;
}

} // namespace

QStringList discoveredDeviceLines(const QList<DnsSdService> &services)
{
    QStringList lines;
    for (const DnsSdService &service : services) {
        const QString host = hostOf(service);
        if (!service.port || host.isEmpty())
            continue;
        lines << QStringLiteral("%1\t%2\t%3").arg(service.serviceName, host).arg(*service.port);
    }
    return lines;
}

QCoro::Task<int> discoverDevices(DnsSdBrowser &browser, std::chrono::milliseconds timeout, QTextStream &out,
                                 QTextStream &err)
{
    const auto browse = browser.browse(QString::fromLatin1(kDelvoServiceType));
    if (!browse) {
        err << "delvoctl: No DNS-SD daemon running" << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    // Devices answer at their own pace; everything heard within the time limit counts.
    OneShot never;
    // Nothing fires this OneShot, so the wait always runs the full timeout, and its result is
    // ignored.
    co_await never.wait(timeout);
    const QStringList lines = discoveredDeviceLines(browse->services());
    if (lines.isEmpty()) {
        err << "delvoctl: No DELVO found" << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    for (const QString &line : lines)
        out << line << '\n';
    out.flush();
    co_return ctl_exit::ok;
}

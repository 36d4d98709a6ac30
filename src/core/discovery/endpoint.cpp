/*
 * Turns device endpoint text into a host and port and back again. Both parsers share parsePort for
 * the port and finish for the host, which drops trailing dots and refuses an empty host. They
 * differ in two ways: parseEndpoint trims around the brackets and refuses anything after "]" that
 * is not ":port", while parseStoredEndpoint keeps the bracketed host as written and uses the
 * default port instead. formatEndpoint writes a non-default port in the bracketed or single-colon
 * form, and both parsers read that form back.
 */
#include "endpoint.h"

#include "link/link_timing.h"

namespace {

std::optional<int> parsePort(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // QChar::isDigit also accepts non-ASCII digits, so the 0x7F bound leaves only 0-9. Signs are
    // refused as well, so "+80" or "-1" never reach toInt.
    for (QChar c : t) {
        if (!c.isDigit() || c.unicode() > 0x7F)
            return std::nullopt;
    }
    bool ok = false;
    const int port = t.toInt(&ok);
    // toInt fails on overflow, so "99999999999" is refused here, as is "0".
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

std::optional<Endpoint> finish(QString host, int port)
{
    // A fully qualified "delvo.local." becomes "delvo.local"; text made only of dots ends empty
    // and is refused.
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (host.isEmpty())
        return std::nullopt;
    return Endpoint{host, port};
}

} // namespace

std::optional<Endpoint> parseEndpoint(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        // A missing "]" gives -1 and "[]" gives 1, so the brackets must hold at least one
        // character.
        if (close < 2)
            return std::nullopt;
        const QString host = t.mid(1, close - 1).trimmed();
        const QString rest = t.mid(close + 1).trimmed();
        if (rest.isEmpty())
            return finish(host, link_limits::kDefaultDevicePort);
        if (!rest.startsWith(QLatin1Char(':')))
            return std::nullopt;
        const auto port = parsePort(rest.mid(1));
        if (!port)
            return std::nullopt;
        return finish(host, *port);
    }
    if (t.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = t.indexOf(QLatin1Char(':'));
        const auto port = parsePort(t.mid(colon + 1));
        if (!port)
            return std::nullopt;
        return finish(t.left(colon).trimmed(), *port);
    }
    return finish(t, link_limits::kDefaultDevicePort);
}

std::optional<Endpoint> parseStoredEndpoint(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 2)
            return std::nullopt;
        const QString rest = t.mid(close + 1);
        // An unparsable port after "]" falls back to the default instead of refusing, unlike
        // parseEndpoint.
        const auto port = rest.startsWith(QLatin1Char(':')) ? parsePort(rest.mid(1)) : std::nullopt;
        return finish(t.mid(1, close - 1), port.value_or(link_limits::kDefaultDevicePort));
    }
    if (t.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = t.indexOf(QLatin1Char(':'));
        const auto port = parsePort(t.mid(colon + 1));
        if (!port)
            return std::nullopt;
        return finish(t.left(colon), *port);
    }
    return finish(t, link_limits::kDefaultDevicePort);
}

QString formatEndpoint(const Endpoint &endpoint)
{
    if (endpoint.port == link_limits::kDefaultDevicePort)
        return endpoint.host;
    // A host with a colon is an IPv6 literal; without brackets the parsers would see several
    // colons and drop the port.
    if (endpoint.host.contains(QLatin1Char(':')))
        return QStringLiteral("[%1]:%2").arg(endpoint.host).arg(endpoint.port);
    return QStringLiteral("%1:%2").arg(endpoint.host).arg(endpoint.port);
}

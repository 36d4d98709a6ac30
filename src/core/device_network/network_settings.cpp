/*
 * Derives the form's default hostname and reads the device's reports of one network setting. A
 * report whose first argument is missing or of a type the setting does not take gives none.
 */
#include "network_settings.h"

#include "discovery/discovery_timing.h"

QString NetworkSettings::defaultHostname()
{
    QString name = QString::fromLatin1(kDefaultDeviceHostName);
    const QLatin1String domain(".local");
    if (name.endsWith(domain))
        name.chop(domain.size());
    return name;
}

std::optional<QString> networkTextReport(const OscArgs &args)
{
    if (args.isEmpty() || !args.first().isString())
        return std::nullopt;
    return args.first().toString().trimmed();
}

std::optional<bool> networkDhcpReport(const OscArgs &args)
{
    if (args.isEmpty())
        return std::nullopt;
    const OscValue &first = args.first();
    if (first.isBool())
        return first.toBool();
    if (first.isInt())
        return first.toInt() != 0;
    return std::nullopt;
}

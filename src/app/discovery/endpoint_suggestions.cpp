#include "endpoint_suggestions.h"

#include "discovery/delvo_discovery.h"
#include "discovery/endpoint.h"

QStringList endpointSuggestions(const QList<NetworkAddress> &devices, const QStringList &recents, const QString &typed)
{
    QStringList out;
    for (const NetworkAddress &device : devices)
        out << formatEndpoint({device.host, device.port});
    const QString needle = typed.toLower();
    for (const QString &recent : recents) {
        if (recent.toLower().contains(needle))
            out << recent;
    }
    // A recent endpoint that is also announced would otherwise be offered twice.
    out.removeDuplicates();
    return out;
}

#include "avahi_dns_sd_browse.h"

#include <avahi-common/address.h>
#include <avahi-common/error.h>

#include <QHostAddress>
#include <QTimer>

#include <net/if.h>

namespace {

// An IPv6 link-local address is only usable with the interface it was seen on ("fe80::1%eth0").
QString addressText(const AvahiAddress &address, AvahiIfIndex interface)
{
    char buffer[AVAHI_ADDRESS_STR_MAX] = {};
    avahi_address_snprint(buffer, sizeof buffer, &address);
    QString text = QString::fromLatin1(buffer);
    char interfaceName[IF_NAMESIZE] = {};
    if (address.proto == AVAHI_PROTO_INET6 && QHostAddress(text).isLinkLocal() && interface >= 0 &&
        if_indextoname(unsigned(interface), interfaceName))
        text += QLatin1Char('%') + QString::fromLocal8Bit(interfaceName);
    return text;
}

} // namespace

AvahiDnsSdBrowse::AvahiDnsSdBrowse(const QString &serviceType) : _serviceType(serviceType.toUtf8()) {}

AvahiDnsSdBrowse::~AvahiDnsSdBrowse() { _freeClient(); }

bool AvahiDnsSdBrowse::start() { return _connect(AvahiClientFlags(0)); }

bool AvahiDnsSdBrowse::_connect(AvahiClientFlags flags)
{
    int error = 0;
    // The first state callback comes from inside avahi_client_new, which may already start browsing.
    AvahiClient *client = avahi_client_new(_poll.poll(), flags, &AvahiDnsSdBrowse::_onClientState, this, &error);
    if (!client) {
        // Whatever was started on it went with it.
        _client = nullptr;
        _browser = nullptr;
        _failedBrowser = nullptr;
        _resolvers.clear();
        _changed(_table.clear());
        return false;
    }
    _client = client;
    return true;
}

void AvahiDnsSdBrowse::_freeClient()
{
    if (_client)
        avahi_client_free(_client); // frees its browser and resolvers with it
    _client = nullptr;
    _browser = nullptr;
    _failedBrowser = nullptr;
    _resolvers.clear();
}

void AvahiDnsSdBrowse::_reconnect()
{
    _freeClient();
    // NO_FAIL: wait for the daemon to come back instead of giving up.
    _connect(AVAHI_CLIENT_NO_FAIL);
}

void AvahiDnsSdBrowse::_onClientState(AvahiClient *client, AvahiClientState state, void *self)
{
    auto *browse = static_cast<AvahiDnsSdBrowse *>(self);
    browse->_client = client;
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        if (!browse->_browser)
            browse->_startBrowser();
        break;
    case AVAHI_CLIENT_S_REGISTERING:
    case AVAHI_CLIENT_S_COLLISION:
        break; // the daemon renames its own host; browsing goes on
    case AVAHI_CLIENT_CONNECTING:
        // Waiting for a daemon: anything browsed belonged to the one that left.
        browse->_dropBrowsing();
        break;
    case AVAHI_CLIENT_FAILURE:
        browse->_dropBrowsing();
        // A client may not be freed inside its own callback: both ways out happen on the next turn,
        // and only for the client that failed (not one whose creation failed meanwhile).
        QTimer::singleShot(0, browse, [browse, client, lost = avahi_client_errno(client) == AVAHI_ERR_DISCONNECTED] {
            if (browse->_client != client)
                return;
            if (lost)
                browse->_reconnect();
            else
                browse->_freeClient();
        });
        break;
    }
}

void AvahiDnsSdBrowse::_startBrowser()
{
    _browser = avahi_service_browser_new(_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, _serviceType.constData(), nullptr,
                                         AvahiLookupFlags(0), &AvahiDnsSdBrowse::_onBrowse, this);
    // Without a browser nothing is found, which the caller treats like an empty network.
}

void AvahiDnsSdBrowse::_freeResolvers()
{
    for (const auto &[resolver, of] : _resolvers)
        avahi_service_resolver_free(resolver);
    _resolvers.clear();
}

void AvahiDnsSdBrowse::_dropBrowsing()
{
    _freeResolvers();
    for (AvahiServiceBrowser *browser : {std::exchange(_browser, nullptr), std::exchange(_failedBrowser, nullptr)}) {
        if (browser)
            avahi_service_browser_free(browser);
    }
    _changed(_table.clear());
}

void AvahiDnsSdBrowse::_onBrowse(AvahiServiceBrowser *browser, AvahiIfIndex interface, AvahiProtocol protocol,
                                 AvahiBrowserEvent event, const char *name, const char *, const char *domain,
                                 AvahiLookupResultFlags flags, void *self)
{
    auto *browse = static_cast<AvahiDnsSdBrowse *>(self);
    if (browser != browse->_browser)
        return;
    const DnsSdInstance instance{QString::fromUtf8(name), QString::fromUtf8(domain)};
    const DnsSdSighting sighting{interface, protocol};
    switch (event) {
    case AVAHI_BROWSER_NEW: {
        const bool known = std::any_of(browse->_resolvers.begin(), browse->_resolvers.end(), [&](const auto &entry) {
            return entry.second.instance == instance && entry.second.sighting == sighting;
        });
        const bool changed = browse->_table.add(instance, sighting, flags & AVAHI_LOOKUP_RESULT_LOCAL);
        if (!known)
            browse->_resolve(instance, sighting);
        browse->_changed(changed);
        break;
    }
    case AVAHI_BROWSER_REMOVE:
        browse->_freeResolversOf(instance, sighting);
        browse->_changed(browse->_table.remove(instance, sighting));
        break;
    case AVAHI_BROWSER_FAILURE:
        // The browser is freed on the next turn, outside its own callback. Nothing is found from
        // then on, which the caller answers by browsing again.
        browse->_failedBrowser = std::exchange(browse->_browser, nullptr);
        browse->_freeResolvers();
        browse->_changed(browse->_table.clear());
        QTimer::singleShot(0, browse, [browse, browser] {
            if (browse->_failedBrowser == browser)
                avahi_service_browser_free(std::exchange(browse->_failedBrowser, nullptr));
        });
        break;
    case AVAHI_BROWSER_CACHE_EXHAUSTED:
    case AVAHI_BROWSER_ALL_FOR_NOW:
        break;
    }
}

void AvahiDnsSdBrowse::_resolve(const DnsSdInstance &instance, const DnsSdSighting &sighting)
{
    const QByteArray name = instance.name.toUtf8();
    const QByteArray domain = instance.domain.toUtf8();
    for (const AvahiProtocol family : {AVAHI_PROTO_INET, AVAHI_PROTO_INET6}) {
        // Kept open: the resolver reports again whenever the service's data changes.
        AvahiServiceResolver *resolver = avahi_service_resolver_new(
            _client, sighting.interfaceIndex, sighting.protocol, name.constData(), _serviceType.constData(),
            domain.constData(), family, AvahiLookupFlags(0), &AvahiDnsSdBrowse::_onResolve, this);
        if (resolver)
            _resolvers.emplace(resolver, ResolverOf{instance, sighting, family});
    }
}

void AvahiDnsSdBrowse::_freeResolversOf(const DnsSdInstance &instance, const DnsSdSighting &sighting)
{
    for (auto it = _resolvers.begin(); it != _resolvers.end();) {
        if (it->second.instance == instance && it->second.sighting == sighting) {
            avahi_service_resolver_free(it->first);
            it = _resolvers.erase(it);
        } else {
            ++it;
        }
    }
}

void AvahiDnsSdBrowse::_onResolve(AvahiServiceResolver *resolver, AvahiIfIndex interface, AvahiProtocol,
                                  AvahiResolverEvent event, const char *, const char *, const char *,
                                  const char *hostName, const AvahiAddress *address, uint16_t port,
                                  AvahiStringList *, AvahiLookupResultFlags, void *self)
{
    auto *browse = static_cast<AvahiDnsSdBrowse *>(self);
    const auto it = browse->_resolvers.find(resolver);
    if (it == browse->_resolvers.end())
        return;
    const ResolverOf of = it->second;
    if (event == AVAHI_RESOLVER_FOUND) {
        const DnsSdResolution resolution{QString::fromUtf8(hostName ? hostName : ""), int(port),
                                         address ? addressText(*address, interface) : QString()};
        browse->_changed(browse->_table.resolve(of.instance, of.sighting, of.addressFamily, resolution));
        return;
    }
    // Failed or timed out (a host without an address of this family): what it said is void. Freeing
    // a resolver inside its own callback is what Avahi expects.
    browse->_resolvers.erase(it);
    avahi_service_resolver_free(resolver);
    browse->_changed(browse->_table.forgetResolution(of.instance, of.sighting, of.addressFamily));
}

void AvahiDnsSdBrowse::_changed(bool changed)
{
    if (!changed || _changePending)
        return;
    _changePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _changePending = false;
            emit servicesChanged();
        },
        Qt::QueuedConnection);
}

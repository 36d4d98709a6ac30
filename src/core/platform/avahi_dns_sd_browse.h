#pragma once
// One running Avahi browse: a service browser on every interface and protocol, and a resolver per
// sighting and address family, kept open so that changes of a service arrive as they happen.

#include "avahi_poll.h"
#include "dns_sd_browser.h"
#include "dns_sd_service_table.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>

#include <QByteArray>

#include <map>

class AvahiDnsSdBrowse : public DnsSdBrowse {
public:
    explicit AvahiDnsSdBrowse(const QString &serviceType);
    ~AvahiDnsSdBrowse() override;
    AvahiDnsSdBrowse(const AvahiDnsSdBrowse &) = delete;
    AvahiDnsSdBrowse &operator=(const AvahiDnsSdBrowse &) = delete;

    // Connects to the daemon and starts browsing; false when there is no daemon.
    bool start();
    QList<DnsSdService> services() const override { return _table.services(); }

private:
    struct ResolverOf {
        DnsSdInstance instance;
        DnsSdSighting sighting;
        int addressFamily;
    };

    static void _onClientState(AvahiClient *client, AvahiClientState state, void *self);
    static void _onBrowse(AvahiServiceBrowser *browser, AvahiIfIndex interface, AvahiProtocol protocol,
                          AvahiBrowserEvent event, const char *name, const char *type, const char *domain,
                          AvahiLookupResultFlags flags, void *self);
    static void _onResolve(AvahiServiceResolver *resolver, AvahiIfIndex interface, AvahiProtocol protocol,
                           AvahiResolverEvent event, const char *name, const char *type, const char *domain,
                           const char *hostName, const AvahiAddress *address, uint16_t port, AvahiStringList *txt,
                           AvahiLookupResultFlags flags, void *self);

    bool _connect(AvahiClientFlags flags);
    void _startBrowser();
    void _resolve(const DnsSdInstance &instance, const DnsSdSighting &sighting);
    void _freeResolvers();
    void _freeResolversOf(const DnsSdInstance &instance, const DnsSdSighting &sighting);
    // Frees the browser and resolvers of a client that lost its daemon and forgets every service.
    void _dropBrowsing();
    void _freeClient();
    void _reconnect();
    // Reports a change from the event loop, never from inside an Avahi callback: a receiver may
    // destroy this browse, which frees the client whose callback would still be running.
    void _changed(bool changed);

    QtAvahiPoll _poll; // outlives the client, which is freed first
    const QByteArray _serviceType;
    AvahiClient *_client = nullptr;
    AvahiServiceBrowser *_browser = nullptr;
    AvahiServiceBrowser *_failedBrowser = nullptr; // reported failure; freed outside its callback
    std::map<AvahiServiceResolver *, ResolverOf> _resolvers;
    DnsSdServiceTable _table;
    bool _changePending = false;
};

#pragma once
// Announces the simulated device as a "_delvo._udp" DNS-SD service through the Avahi daemon, so the
// controller finds it the way it finds hardware. Without a daemon it says so and stays out of the
// way; it follows the daemon through restarts and takes another name when its own is taken.

#include "platform/avahi_poll.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>

#include <QByteArray>
#include <QObject>
#include <QString>

class DnsSdAnnouncer : public QObject {
    Q_OBJECT
public:
    DnsSdAnnouncer(const QString &name, quint16 port, QObject *parent = nullptr);
    ~DnsSdAnnouncer() override;

    // Connects to the daemon (or waits for one to start) and announces from then on.
    void start();
    // The name the service is established under; empty while it is not announced.
    QString announcedName() const { return _announcedName; }

signals:
    // One line for a person each time the announcement's situation changes.
    void notice(const QString &line);
    void announced(const QString &name);

private:
    static void _onClientState(AvahiClient *client, AvahiClientState state, void *self);
    static void _onGroupState(AvahiEntryGroup *group, AvahiEntryGroupState state, void *self);
    void _connect();
    void _reconnect();
    void _disconnect();
    void _publish(AvahiClient *client);
    void _addService();
    void _takeAlternativeName();

    QtAvahiPoll _poll; // outlives the client, which is freed first
    AvahiClient *_client = nullptr;
    AvahiEntryGroup *_group = nullptr;
    QByteArray _name; // the name being announced: the one asked for, or an alternative once taken
    const quint16 _port;
    QString _announcedName;
};

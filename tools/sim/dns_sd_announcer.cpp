#include "dns_sd_announcer.h"

#include "discovery/dns_sd_service_type.h"

#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>

#include <QTimer>

#include <utility>

namespace {

// Alternative names never run out, but a daemon that refuses every one must not keep us looping.
constexpr int kMaxRenamesInARow = 32;

QString avahiError(int error) { return QString::fromUtf8(avahi_strerror(error)); }

} // namespace

DnsSdAnnouncer::DnsSdAnnouncer(const QString &name, quint16 port, QObject *parent)
    : QObject(parent), _name(name.toUtf8()), _port(port)
{
}

DnsSdAnnouncer::~DnsSdAnnouncer() { _disconnect(); }

void DnsSdAnnouncer::start() { _connect(); }

void DnsSdAnnouncer::_connect()
{
    int error = 0;
    // NO_FAIL: with D-Bus up but no Avahi daemon the client waits for one instead of failing.
    _client = avahi_client_new(_poll.poll(), AVAHI_CLIENT_NO_FAIL, &DnsSdAnnouncer::_onClientState, this, &error);
    if (_client)
        return;
    // Avahi reports a missing D-Bus system bus as "no daemon" as well: nothing to announce through.
    if (error == AVAHI_ERR_NO_DAEMON)
        emit notice(QStringLiteral("no DNS-SD daemon running; not announcing"));
    else
        emit notice(QStringLiteral("cannot reach the DNS-SD daemon (%1); not announcing").arg(avahiError(error)));
}

void DnsSdAnnouncer::_reconnect()
{
    _disconnect();
    _connect();
}

void DnsSdAnnouncer::_disconnect()
{
    if (_client)
        avahi_client_free(_client); // frees the entry group with it
    _client = nullptr;
    _group = nullptr;
    _announcedName.clear();
}

void DnsSdAnnouncer::_onClientState(AvahiClient *client, AvahiClientState state, void *self)
{
    auto *announcer = static_cast<DnsSdAnnouncer *>(self);
    announcer->_client = client; // the first call comes from inside avahi_client_new, before it returns
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        announcer->_publish(client);
        break;
    case AVAHI_CLIENT_S_REGISTERING:
    case AVAHI_CLIENT_S_COLLISION:
        // The daemon is (re)establishing its host name; records for the old one would point nowhere.
        // The service goes up again when the daemon is running.
        if (announcer->_group)
            avahi_entry_group_reset(announcer->_group);
        announcer->_announcedName.clear();
        break;
    case AVAHI_CLIENT_CONNECTING:
        emit announcer->notice(QStringLiteral("no DNS-SD daemon running; announcing \"%1\" once one starts")
                                   .arg(QString::fromUtf8(announcer->_name)));
        break;
    case AVAHI_CLIENT_FAILURE: {
        const int error = avahi_client_errno(client);
        announcer->_announcedName.clear();
        // A client may not be freed inside its own callback: both ways out happen on the next turn.
        if (error == AVAHI_ERR_DISCONNECTED) {
            emit announcer->notice(QStringLiteral("the DNS-SD daemon went away; announcing again when it is back"));
            QTimer::singleShot(0, announcer, &DnsSdAnnouncer::_reconnect);
        } else {
            emit announcer->notice(QStringLiteral("DNS-SD failed (%1); not announcing").arg(avahiError(error)));
            QTimer::singleShot(0, announcer, &DnsSdAnnouncer::_disconnect);
        }
        break;
    }
    }
}

void DnsSdAnnouncer::_publish(AvahiClient *client)
{
    if (!_group) {
        _group = avahi_entry_group_new(client, &DnsSdAnnouncer::_onGroupState, this);
        if (!_group) {
            emit notice(QStringLiteral("cannot announce (%1)").arg(avahiError(avahi_client_errno(client))));
            return;
        }
    }
    if (avahi_entry_group_is_empty(_group))
        _addService();
}

void DnsSdAnnouncer::_addService()
{
    for (int renames = 0; renames < kMaxRenamesInARow; ++renames) {
        int result = avahi_entry_group_add_service_strlst(_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                                          _name.constData(), kDelvoServiceType, nullptr, nullptr, _port,
                                                          nullptr);
        if (result == AVAHI_ERR_COLLISION) { // another program on this host has the name
            avahi_entry_group_reset(_group);
            _takeAlternativeName();
            continue;
        }
        if (result == AVAHI_OK)
            result = avahi_entry_group_commit(_group);
        if (result != AVAHI_OK)
            emit notice(QStringLiteral("cannot announce \"%1\" (%2)").arg(QString::fromUtf8(_name), avahiError(result)));
        return;
    }
    emit notice(QStringLiteral("cannot announce: every name tried is taken"));
}

void DnsSdAnnouncer::_takeAlternativeName()
{
    char *alternative = avahi_alternative_service_name(_name.constData());
    const QByteArray taken = std::exchange(_name, QByteArray(alternative));
    avahi_free(alternative);
    emit notice(QStringLiteral("the name \"%1\" is taken; trying \"%2\"").arg(QString::fromUtf8(taken), QString::fromUtf8(_name)));
}

void DnsSdAnnouncer::_onGroupState(AvahiEntryGroup *group, AvahiEntryGroupState state, void *self)
{
    auto *announcer = static_cast<DnsSdAnnouncer *>(self);
    announcer->_group = group; // the first call comes from inside avahi_entry_group_new, before it returns
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        announcer->_announcedName = QString::fromUtf8(announcer->_name);
        emit announcer->notice(QStringLiteral("announcing \"%1\" as %2 on port %3")
                                   .arg(announcer->_announcedName, QLatin1String(kDelvoServiceType))
                                   .arg(announcer->_port));
        emit announcer->announced(announcer->_announcedName);
        break;
    case AVAHI_ENTRY_GROUP_COLLISION:
        // Another host answered for the name while it was being probed; the entries are already
        // withdrawn, and the group is reused under a new name (a fresh group would defeat the
        // daemon's rate limiting).
        announcer->_announcedName.clear();
        announcer->_takeAlternativeName();
        announcer->_addService();
        break;
    case AVAHI_ENTRY_GROUP_FAILURE:
        announcer->_announcedName.clear();
        emit announcer->notice(QStringLiteral("announcement failed (%1)")
                                   .arg(avahiError(avahi_client_errno(avahi_entry_group_get_client(group)))));
        break;
    case AVAHI_ENTRY_GROUP_UNCOMMITED:
    case AVAHI_ENTRY_GROUP_REGISTERING:
        break;
    }
}

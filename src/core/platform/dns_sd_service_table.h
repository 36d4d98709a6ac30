#pragma once
// What one browse has learnt, merged into one DnsSdService per instance. The browser reports an
// instance once per interface and protocol it was seen on, and each sighting is resolved for IPv4
// and IPv6 separately; this table folds those answers together. No Avahi in here, so the merge
// rules are tested without a daemon.

#include "dns_sd_browser.h"

#include <QList>
#include <QString>

// A service instance: its name within a domain (the type is the browse's own).
struct DnsSdInstance {
    QString name;
    QString domain;
    bool operator==(const DnsSdInstance &) const = default;
};

// One report of an instance by the browser: the interface and the protocol it was seen on.
struct DnsSdSighting {
    int interfaceIndex = -1;
    int protocol = -1;
    bool operator==(const DnsSdSighting &) const = default;
};

// One resolver's answer: the service's host, port and one address (as text) of the family asked for.
struct DnsSdResolution {
    QString hostName;
    int port = 0;
    QString address;
    bool operator==(const DnsSdResolution &) const = default;
};

class DnsSdServiceTable {
public:
    // Every change returns whether services() now reads differently.

    // A sighting of an instance; a new instance is listed, unresolved, after those found before.
    // local: the instance is announced by this host.
    bool add(const DnsSdInstance &instance, const DnsSdSighting &sighting, bool local = false);
    // A resolver of the sighting, asking for addressFamily, found (or re-found) this. Answers for
    // sightings no longer known (a late answer after a removal) are ignored.
    bool resolve(const DnsSdInstance &instance, const DnsSdSighting &sighting, int addressFamily,
                 const DnsSdResolution &resolution);
    // That resolver failed or gave up: what it said no longer counts.
    bool forgetResolution(const DnsSdInstance &instance, const DnsSdSighting &sighting, int addressFamily);
    // The sighting is gone; the instance goes with its last sighting.
    bool remove(const DnsSdInstance &instance, const DnsSdSighting &sighting);
    bool clear();

    // In the order the instances were found. Host name and port come from the earliest answer still
    // standing; the addresses are every answer's, in the order found, without repeats. An instance
    // announced by this host lists its loopback addresses first: it is surely reachable there,
    // whichever address it listens on.
    QList<DnsSdService> services() const;

private:
    struct Answer {
        DnsSdSighting sighting;
        int addressFamily = -1;
        DnsSdResolution resolution;
    };
    struct Entry {
        DnsSdInstance instance;
        bool local = false;
        QList<DnsSdSighting> sightings;
        QList<Answer> answers; // in the order first found
    };

    Entry *_find(const DnsSdInstance &instance);
    template <typename Change>
    bool _changes(Change change);

    QList<Entry> _entries;
};

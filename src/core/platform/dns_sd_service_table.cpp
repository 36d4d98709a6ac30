/*
 * Keeps one entry per instance, holding its sightings and the resolver answers for them. Every
 * change runs through _changes, which renders services() before and after and reports whether the
 * two differ, so callers signal only on a visible change. services() builds each DnsSdService
 * afresh from the entries on every call.
 */
#include "dns_sd_service_table.h"

#include <QHostAddress>

#include <algorithm>

namespace {

// Text that does not parse as an address counts as not loopback, so it keeps its place.
bool isLoopback(const QString &address) { return QHostAddress(address).isLoopback(); }

} // namespace

template <typename Change>
bool DnsSdServiceTable::_changes(Change change)
{
    // Two full renders per change: a second sighting of a known instance changes the entry but not
    // the output, so this returns false.
    const QList<DnsSdService> before = services();
    change();
    return services() != before;
}

// The pointer points into _entries and holds only until that list next changes.
DnsSdServiceTable::Entry *DnsSdServiceTable::_find(const DnsSdInstance &instance)
{
    const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry &e) { return e.instance == instance; });
    return it == _entries.end() ? nullptr : &*it;
}

bool DnsSdServiceTable::add(const DnsSdInstance &instance, const DnsSdSighting &sighting, bool local)
{
    return _changes([&] {
        Entry *entry = _find(instance);
        if (!entry) {
            _entries.append(Entry{instance, local, {}, {}});
            entry = &_entries.last();
        }
        // Local only ever turns on: once any sighting says local, the instance stays local until
        // it is removed.
        entry->local = entry->local || local;
        if (!entry->sightings.contains(sighting))
            entry->sightings.append(sighting);
    });
}

bool DnsSdServiceTable::resolve(const DnsSdInstance &instance, const DnsSdSighting &sighting, int addressFamily,
                                const DnsSdResolution &resolution)
{
    return _changes([&] {
        Entry *entry = _find(instance);
        if (!entry || !entry->sightings.contains(sighting))
            return;
        // At most one answer per sighting and family, so a re-resolve replaces it and the earliest
        // answer keeps supplying host and port.
        for (Answer &answer : entry->answers) {
            if (answer.sighting == sighting && answer.addressFamily == addressFamily) {
                answer.resolution = resolution; // an update keeps its place
                return;
            }
        }
        entry->answers.append(Answer{sighting, addressFamily, resolution});
    });
}

bool DnsSdServiceTable::forgetResolution(const DnsSdInstance &instance, const DnsSdSighting &sighting, int addressFamily)
{
    return _changes([&] {
        if (Entry *entry = _find(instance)) {
            entry->answers.removeIf(
                [&](const Answer &a) { return a.sighting == sighting && a.addressFamily == addressFamily; });
        }
    });
}

bool DnsSdServiceTable::remove(const DnsSdInstance &instance, const DnsSdSighting &sighting)
{
    return _changes([&] {
        Entry *entry = _find(instance);
        if (!entry)
            return;
        // The sighting's answers go too, so its addresses leave the list even when other sightings
        // keep the instance.
        entry->sightings.removeAll(sighting);
        entry->answers.removeIf([&](const Answer &a) { return a.sighting == sighting; });
        if (entry->sightings.isEmpty())
            _entries.removeIf([&](const Entry &e) { return e.instance == instance; });
    });
}

bool DnsSdServiceTable::clear()
{
    return _changes([&] { _entries.clear(); });
}

QList<DnsSdService> DnsSdServiceTable::services() const
{
    QList<DnsSdService> services;
    for (const Entry &entry : _entries) {
        DnsSdService service;
        service.serviceName = entry.instance.name;
        // With no answers the instance is listed by name only: empty host, no port, no addresses.
        if (!entry.answers.isEmpty()) {
            service.hostName = entry.answers.first().resolution.hostName;
            service.port = entry.answers.first().resolution.port;
        }
        for (const Answer &answer : entry.answers) {
            const QString &address = answer.resolution.address;
            if (!address.isEmpty() && !service.addresses.contains(address))
                service.addresses.append(address);
        }
        if (entry.local)
            std::stable_partition(service.addresses.begin(), service.addresses.end(), isLoopback);
        services.append(service);
    }
    return services;
}

/*
 * Holds the list in memory and mirrors it to the preference store under one key. If nothing is
 * stored yet, the list starts empty.
 */
#include "recent_endpoint_list.h"

#include "discovery/endpoint.h"
#include "platform/preference_store.h"

RecentEndpointList::RecentEndpointList(PreferenceStore &store)
    : _store(store), _entries(store.stringList(kRecentEndpointsKey).value_or(QStringList{}))
{
}

void RecentEndpointList::remember(const Endpoint &endpoint)
{
    const QString text = formatEndpoint(endpoint);
    // Removing the entry first moves a repeated endpoint to the front instead of listing it twice.
    _entries.removeAll(text);
    _entries.prepend(text);
    while (_entries.size() > kMaxEntries)
        _entries.removeLast();
    _store.setStringList(kRecentEndpointsKey, _entries);
}

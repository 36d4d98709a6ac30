#pragma once
// The address field's own copy of the recent endpoints, most recent first, at most five, read once
// from the preference store and written back whole on every change.

#include <QStringList>

class PreferenceStore;
struct Endpoint;

class RecentEndpointList {
public:
    static constexpr int kMaxEntries = 5;

    explicit RecentEndpointList(PreferenceStore &store);

    const QStringList &entries() const { return _entries; }
    // Formats the endpoint, moves or inserts it at the front, keeps five, writes the whole list.
    void remember(const Endpoint &endpoint);

private:
    PreferenceStore &_store;
    QStringList _entries;
};

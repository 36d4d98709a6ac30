#pragma once
// What the address field offers while the user types: every announced device, whatever is typed
// (the user may not know its address), then the recent endpoints that contain the typed text.

#include <QList>
#include <QStringList>

struct NetworkAddress;

QStringList endpointSuggestions(const QList<NetworkAddress> &devices, const QStringList &recents, const QString &typed);

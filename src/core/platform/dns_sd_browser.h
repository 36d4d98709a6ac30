#pragma once
// A DNS-SD browse with automatic resolution, as discovery needs it: the current list of resolved
// services of one type, and a signal whenever it changes. The Avahi backend is the real one;
// Tests stand in a browser of their own.

#include <QObject>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

struct DnsSdService {
    QString serviceName;        // the instance name, e.g. "DELVO Studio"
    QString hostName;           // e.g. "delvo-1a2b.local." (may end in "."), empty if unknown
    std::optional<int> port;    // nothing until resolved
    QStringList addresses;      // resolved addresses as text, IPv4 and IPv6, in the order found
    bool operator==(const DnsSdService &) const = default;
};

class DnsSdBrowse : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Resolved services in the order they were found.
    virtual QList<DnsSdService> services() const = 0;

signals:
    void servicesChanged();
};

class DnsSdBrowser {
public:
    virtual ~DnsSdBrowser() = default;
    // Starts browsing for serviceType (e.g. "_delvo._udp") on IPv4 and IPv6; destroying the result
    // stops it. Nothing when a browse cannot be started (no daemon): callers treat that as "no
    // services" and try again later.
    virtual std::unique_ptr<DnsSdBrowse> browse(const QString &serviceType) = 0;
};

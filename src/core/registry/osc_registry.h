#pragma once
// The table of device addresses: the last argument list seen for each and the listeners to call when
// a new one arrives. One per process (instance()); tests may build their own.

#include "osc_listener.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class OscParam {
public:
    explicit OscParam(QString address) : address(std::move(address)) {}

    const QString address;
    OscArgs value; // empty until the first dispatch

    // Stores args as the value, then calls every listener in registration order.
    void dispatch(const OscArgs &args);
    bool hasListeners() const { return !_listeners.empty(); }
    qsizetype listenerCount() const { return qsizetype(_listeners.size()); }

private:
    friend class OscRegistry;
    struct Entry {
        OscListener listener;
        bool alive = true; // cleared on removal so a dispatch already under way skips it
    };
    bool add(const OscListener &listener);
    void remove(const OscListener &listener);

    std::vector<std::shared_ptr<Entry>> _listeners;
};

class OscRegistry {
public:
    OscRegistry() = default;
    OscRegistry(const OscRegistry &) = delete;
    OscRegistry &operator=(const OscRegistry &) = delete;

    static OscRegistry &instance();

    // Puts a "/" in front of an address that lacks one.
    static QString normalize(const QString &address);

    void registerAddress(const QString &address);
    void registerListener(const QString &address, const OscListener &listener);
    void unregisterListener(const QString &address, const OscListener &listener);

    // A message from the device. Listener exceptions propagate to the caller.
    void dispatch(const QString &address, const OscArgs &args);
    // A value produced by the controller itself; does nothing for an unregistered address.
    void dispatchLocal(const QString &address, const OscArgs &args);
    bool isLogSuppressed(const QString &address) const;

    // Every registered parameter, in registration order.
    const std::vector<std::unique_ptr<OscParam>> &allParams() const { return _params; }
    OscParam *param(const QString &address) const;

    // The parameter file (nested JSON). Both fail with DelvoError.
    QCoro::Task<> saveToFile(QString path);
    QCoro::Task<> loadFromFile(QString path);

private:
    void logUntracked(const QString &address, const OscArgs &args, const char *reason);

    std::vector<std::unique_ptr<OscParam>> _params;
    QHash<QString, OscParam *> _byAddress;
    QHash<QString, std::vector<OscListener>> _waiting;
    QHash<QString, int> _logSuppressed;
};

#pragma once
// The table of device addresses: the last argument list seen for each and the listeners to call when
// a new one arrives. One per process (instance()); tests may build their own.

#include "osc_listener.h"

#include "link/osc_reader.h"
#include "wire_address_index.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>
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
    void callListeners(const OscArgs &args);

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
    // The same in two steps for a datagram as it arrived, so that a report of a known address
    // builds neither its address text nor a new argument list: storeReceived finds the parameter
    // by the address's bytes (see findReceived) and reads the arguments into its value, in place
    // when nothing else holds the old one; nullptr, storing nothing, when it is not registered.
    // dispatchStored then calls the listeners with that value.
    OscParam *storeReceived(const osc::OscMessageView &message);
    void dispatchStored(OscParam &param);
    // A value produced by the controller itself; does nothing for an unregistered address.
    void dispatchLocal(const QString &address, const OscArgs &args);
    // Called by dispatchLocal with the parameter (still holding its old value) and the new value,
    // before any listener: every change the controller makes passes here. One observer; an empty
    // function removes it.
    using LocalChangeObserver = std::function<void(const OscParam &param, const OscArgs &next)>;
    void observeLocalChanges(LocalChangeObserver observer) { _localChangeObserver = std::move(observer); }
    bool isLogSuppressed(const QString &address) const;

    // Every registered parameter, in registration order.
    const std::vector<std::unique_ptr<OscParam>> &allParams() const { return _params; }
    OscParam *param(const QString &address) const;
    // The parameter a received address names, found by the address's bytes as they arrived, so
    // that a report of a known address builds no text: bytes that are valid UTF-8 name the address
    // they decode to, other bytes the address of one character per byte (how the controller sends
    // text). nullptr when not registered.
    OscParam *findReceived(std::string_view wireAddress) const;

    // The parameter file (nested JSON). Both fail with DelvoError.
    QCoro::Task<> saveToFile(QString path);
    QCoro::Task<> loadFromFile(QString path);

private:
    void logUntracked(const QString &address, const OscArgs &args, const char *reason);
    void indexReceivedForms(OscParam *param);

    std::vector<std::unique_ptr<OscParam>> _params;
    QHash<QString, OscParam *> _byAddress;
    // Every byte sequence that decodes to a registered address (its UTF-8 form, and its one byte
    // per character form where that is not valid UTF-8).
    WireAddressIndex<OscParam> _byReceivedBytes;
    QHash<QString, std::vector<OscListener>> _waiting;
    QHash<QString, int> _logSuppressed;
    LocalChangeObserver _localChangeObserver;
};

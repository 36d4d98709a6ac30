#pragma once
// Named presets of one card's settings, held on the device: save under a name, list the names
// saved for a card's path, load one back, and reset the card's addresses to their defaults.

#include "registry/request_reply.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>

class CardPresets {
public:
    // Status of a save or load whose reply never came or was too short to carry one.
    static constexpr int kMissingReplyStatus = -99;
    static constexpr std::chrono::milliseconds kDefaultReplyTimeout{30000};

    CardPresets(Network &network, OscRegistry &registry) : _network(network), _requests(network, registry) {}

    void setReplyTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    std::chrono::milliseconds replyTimeout() const { return _timeout; }

    // The device path a card's presets belong to: an absolute card path as is, a relative one below
    // the address segments enclosing the card (outermost first).
    static QString presetPath(const QString &cardPath, const QStringList &enclosingSegments);

    // The device's status for the save (negative = refused), or kMissingReplyStatus.
    QCoro::Task<int> save(QString path, QString name);
    // Names of the presets saved for exactly this path, in the device's index order.
    QCoro::Task<QStringList> listNames(QString path);
    // The device's status for the load (negative = refused), or kMissingReplyStatus.
    QCoro::Task<int> load(QString name);
    // Asks the device to restore the path's defaults; no reply is awaited.
    void reset(const QString &path);

private:
    Network &_network;
    RequestReply _requests;
    std::chrono::milliseconds _timeout = kDefaultReplyTimeout;
};

#pragma once
// Puts a list of values on the device and in every view, a slice per turn of the event loop: each
// slice goes out through the link's paced path and is dispatched locally, and the slice ends when
// its time budget is spent, so thousands of values never hold the interface up.

#include "link/osc_value.h"

#include <QObject>
#include <QTimer>

#include <chrono>

class Network;
class OscRegistry;

class PacedApply : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::microseconds kDefaultSliceBudget{4000};

    PacedApply(OscRegistry &registry, Network &network, QObject *parent = nullptr);

    void setSliceBudget(std::chrono::microseconds budget) { _budget = budget; }
    // Starts applying; a run still under way is finished at once first.
    void start(QList<OscMessage> messages);
    // From start until finished, the dispatch of the last value included.
    bool isRunning() const { return _running; }

signals:
    void progress(qsizetype done, qsizetype total);
    void finished();

private:
    void _slice(bool toTheEnd);
    void _dispatch(const OscMessage &message);

    OscRegistry &_registry;
    Network &_network;
    QList<OscMessage> _messages;
    qsizetype _next = 0;
    bool _running = false;
    std::chrono::microseconds _budget = kDefaultSliceBudget;
    QTimer _turn;
};

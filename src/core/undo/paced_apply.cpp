/*
 * Applies a list of OSC messages in slices driven by a zero-interval timer. Each slice dispatches
 * messages locally until its time budget is spent, then sends that same slice to the device if it
 * is connected. It then reports progress, and on the last slice it stops the timer and emits
 * finished. Local dispatch always runs while isRunning is true.
 */
#include "paced_apply.h"

#include "link/network.h"
#include "registry/osc_registry.h"
#include "support/console.h"
#include "support/delvo_error.h"

#include <QElapsedTimer>

PacedApply::PacedApply(OscRegistry &registry, Network &network, QObject *parent)
    : QObject(parent), _registry(registry), _network(network)
{
    _turn.setInterval(0);
    connect(&_turn, &QTimer::timeout, this, [this] { _slice(false); });
}

void PacedApply::start(QList<OscMessage> messages)
{
    // A new run first drains the old one in a single unbudgeted slice, so the old values are not
    // dropped and its finished is emitted before this run begins.
    if (isRunning())
        _slice(true);
    _messages = std::move(messages);
    _next = 0;
    if (_messages.isEmpty()) {
        _running = false;
        emit finished();
        return;
    }
    _running = true;
    _turn.start();
}

void PacedApply::_slice(bool toTheEnd)
{
    QElapsedTimer clock;
    clock.start();
    const qsizetype from = _next;
    const auto budgetNs = std::chrono::duration_cast<std::chrono::nanoseconds>(_budget).count();
    while (_next < _messages.size()) {
        _dispatch(_messages[_next++]);
        // The budget is checked after the dispatch, so each slice handles at least one message
        // even when one message takes longer than the budget.
        if (!toTheEnd && clock.nsecsElapsed() >= budgetNs)
            break;
    }
    const QList<OscMessage> slice = _messages.mid(from, _next - from);
    try {
        if (_network.isConnected())
            _network.sendOscMessages(slice);
    } catch (const DelvoError &e) {
        consoleLine(QStringLiteral("Sending restored values failed: ") + e.message());
    }
    emit progress(_next, _messages.size());
    if (_next < _messages.size())
        return;
    _turn.stop();
    _messages.clear();
    _next = 0;
    _running = false;
    emit finished();
}

void PacedApply::_dispatch(const OscMessage &message)
{
    try {
        _registry.registerAddress(message.address);
        _registry.dispatchLocal(message.address, message.args);
    } catch (const std::exception &e) {
        consoleLine(QStringLiteral("Local dispatch of %1 failed: %2").arg(message.address, QString::fromUtf8(e.what())));
    }
}

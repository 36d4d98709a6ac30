#pragma once
// A raw peer that plays a device from a script: every message that arrives is offered to the
// handler of its address, whose answer (if any) goes back on the same address. Tests see every
// request and can craft any answer, malformed ones included.

#include "link/network.h"
#include "registry/osc_registry.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include <QHash>
#include <QTimer>

#include <functional>
#include <optional>

class ScriptedPeer {
public:
    using Handler = std::function<std::optional<OscArgs>(const OscArgs &request)>;

    ScriptedPeer()
    {
        _poll.setInterval(1);
        QObject::connect(&_poll, &QTimer::timeout, [this] { _answerNewArrivals(); });
        _poll.start();
    }

    // Connects the link to this peer and answers its probe; arrivals start empty afterwards.
    bool connect(Network &net)
    {
        runTask(net.connect("127.0.0.1", peer.port()));
        if (!waitUntil([&] { return !peer.to("/sync").empty(); }))
            return false;
        peer.reply("/ack");
        if (!waitUntil([&] { return net.isConnected(); }))
            return false;
        forget();
        return true;
    }

    // Returns once a message the link sends now has arrived here: the link's socket keeps datagram
    // order, so everything it sent before has arrived too.
    bool hasReceivedAllSentBy(Network &net)
    {
        const OscArgs mark{++_marks};
        const auto marked = [&] {
            const auto arrivals = peer.to(QStringLiteral("/test/mark"));
            return !arrivals.empty() && arrivals.back().args() == mark;
        };
        // Through the pacing queue, behind whatever waits there.
        return net.sendOscMessage(QStringLiteral("/test/mark"), mark) && waitUntil(marked);
    }

    // Returns once the link has handled a message sent from here now, and so everything sent before.
    bool hasBeenHeardBy(OscRegistry &registry)
    {
        const QString address = QStringLiteral("/test/mark");
        const OscArgs mark{++_marks};
        if (!registry.param(address))
            registry.registerAddress(address);
        peer.reply(address, mark);
        return waitUntil([&] { return registry.param(address)->value == mark; });
    }

    void forget()
    {
        peer.arrivals.clear();
        _answered = 0;
    }

    OscArgs requestArgs(const QString &address, size_t index) const { return peer.to(address).at(index).args(); }

    RawPeer peer;
    QHash<QString, Handler> handlers;

private:
    void _answerNewArrivals()
    {
        for (; _answered < peer.arrivals.size(); ++_answered) {
            const RawPeer::Arrival arrival = peer.arrivals[_answered];
            const QString address = arrival.addresses().value(0);
            const auto handler = handlers.constFind(address);
            if (handler == handlers.constEnd())
                continue;
            if (const auto answer = (*handler)(arrival.args()))
                peer.reply(address, *answer);
        }
    }

    QTimer _poll;
    size_t _answered = 0;
    int _marks = 0;
};

#pragma once
// The device reports every value it receives to every controller, the sender included, and a slow
// link may hand back the echo of an older send after a newer one has gone out. SendEchoes keeps,
// per address, what was sent and has not come back yet, so that a received message can be told
// apart: the echo of one's own send (the state already holds it, or something newer) or news.
// An echo also retires every older send of its address, so a lost echo costs nothing later.

#include "link/osc_value.h"

#include <QHash>
#include <QString>

#include <deque>

class SendEchoes {
public:
    static constexpr size_t kMaxPendingPerAddress = 64; // beyond this the oldest is forgotten
    static constexpr double kTolerance = 1e-6;          // numbers come back as float32

    void sent(const QString &address, const OscArgs &args);
    // True when args echo a send still pending on the address; that send and the older ones are
    // then forgotten.
    bool isEcho(const QString &address, const OscArgs &args);
    size_t pending(const QString &address) const;

    static bool sameArgs(const OscArgs &a, const OscArgs &b);

private:
    QHash<QString, std::deque<OscArgs>> _pending;
};

/*
 * Keeps, per address, a bounded queue of values sent and not yet reported back, and matches
 * incoming reports against it. sent appends and drops the oldest past kMaxPendingPerAddress.
 * isEcho takes the oldest equal pending send and retires it together with everything queued before
 * it. pending reports what is left. Numbers compare within kTolerance, other values exactly.
 */
#include "send_echoes.h"

#include <algorithm>
#include <cmath>

bool SendEchoes::sameArgs(const OscArgs &a, const OscArgs &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const OscValue &x = a[i];
        const OscValue &y = b[i];
        if (x.isNumber() && y.isNumber()) {
            // Written as a negated <= so that a NaN difference fails the match.
            if (!(std::abs(x.toDouble() - y.toDouble()) <= kTolerance))
                return false;
        } else if (!(x == y)) {
            return false;
        }
    }
    return true;
}

void SendEchoes::sent(const QString &address, const OscArgs &args)
{
    std::deque<OscArgs> &queue = _pending[address];
    queue.push_back(args);
    if (queue.size() > kMaxPendingPerAddress)
        queue.pop_front();
}

bool SendEchoes::isEcho(const QString &address, const OscArgs &args)
{
    const auto it = _pending.find(address);
    if (it == _pending.end())
        return false;
    std::deque<OscArgs> &queue = *it;
    const auto match = std::find_if(queue.begin(), queue.end(), [&](const OscArgs &s) { return sameArgs(s, args); });
    if (match == queue.end())
        return false;
    queue.erase(queue.begin(), match + 1);
    if (queue.empty())
        _pending.erase(it);
    return true;
}

size_t SendEchoes::pending(const QString &address) const
{
    const auto it = _pending.constFind(address);
    return it == _pending.constEnd() ? 0 : it->size();
}

/*
 * Sends a request and waits for its reply on the same address. ask makes a single attempt. call
 * repeats _attempt until one yields a reply and throws TimeoutError after the last. Each attempt
 * listens on the address for the first accepted message, sends at once and waits. Under a resend
 * policy it also sends again at doubling intervals taken from a round-trip estimator, which it
 * feeds with samples and back-offs.
 */
#include "request_reply.h"

#include "link/network.h"
#include "registry/osc_registry.h"
#include "registry/round_trip_estimator.h"
#include "support/one_shot.h"
#include "support/precise_timer.h"

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

} // namespace

QCoro::Task<std::optional<OscArgs>> RequestReply::ask(QString address, OscArgs args, milliseconds timeout)
{
    RequestPolicy policy;
    policy.timeout = timeout;
    int sends = 0;
    co_return co_await _attempt(address, args, policy, sends);
}

QCoro::Task<OscArgs> RequestReply::call(QString address, OscArgs args, milliseconds timeout, int attempts)
{
    RequestPolicy policy;
    policy.timeout = timeout;
    policy.attempts = attempts;
    co_return co_await call(std::move(address), std::move(args), std::move(policy));
}

QCoro::Task<OscArgs> RequestReply::call(QString address, OscArgs args, RequestPolicy policy)
{
    // sends is shared across attempts: once a later attempt has sent, sends exceeds 1 and no
    // round-trip sample is taken, because the reply could answer any copy.
    int sends = 0;
    for (int attempt = 0; attempt < policy.attempts; ++attempt) {
        std::optional<OscArgs> reply = co_await _attempt(address, args, policy, sends);
        if (reply)
            co_return std::move(*reply);
    }
    throw TimeoutError(QStringLiteral("no reply to ") + address);
}

QCoro::Task<std::optional<OscArgs>> RequestReply::_attempt(const QString &address, const OscArgs &args,
                                                           const RequestPolicy &policy, int &sends)
{
    _registry.registerAddress(address);
    OneShot replied;
    OscArgs reply;
    Clock::time_point repliedAt;
    // The lambda captures locals by reference. The Unregister guard is declared after them, so it
    // is destroyed first and removes the listener on every exit, whether by return, exception or
    // destruction of the coroutine.
    const OscListener listener(&replied, "reply", [&](const OscArgs &a) {
        if (replied.isDone())
            return; // later messages within the same attempt are ignored
        if (policy.isAnswer && !policy.isAnswer(a))
            return;
        reply = a;
        repliedAt = Clock::now();
        replied.fire();
    });
    _registry.registerListener(address, listener);
    struct Unregister {
        OscRegistry &registry;
        const QString &address;
        const OscListener &listener;
        ~Unregister() { registry.unregisterListener(address, listener); }
    } unregister{_registry, address, listener};

    // The send result is not checked: a dropped request simply runs into its time-out.
    const Clock::time_point deadline = Clock::now() + policy.timeout;
    Clock::time_point sentAt = Clock::now();
    _network.sendOscMessage(address, args, SendOptions{.immediate = true});
    ++sends;
    if (!policy.resend) {
        if (!co_await replied.wait(policy.timeout))
            co_return std::nullopt;
        co_return reply;
    }

    RoundTripEstimator &roundTrips = *policy.resend->roundTrips;
    // The first wait is the estimator's timeout, raised to the floor and capped at the attempt's
    // timeout. With an estimate of 200 µs and a 500 µs floor it waits 500 µs, then 1 ms, then 2
    // ms, doubling up to the timeout.
    Clock::duration wait = std::min<Clock::duration>(std::max<Clock::duration>(roundTrips.timeout(), policy.resend->floor),
                                                     policy.timeout);
    // Round trips on a local network are a fraction of a millisecond, finer than the loop's timers.
    PreciseTimer resendTimer([&replied] { replied.expire(); });
    for (;;) {
        const Clock::duration left = deadline - Clock::now();
        const bool lastWait = wait >= left; // timers may fire a little early: never resend at the very end
        // Each wait is cut to the time left before the deadline and rounded up to whole
        // microseconds.
        resendTimer.start(std::chrono::ceil<std::chrono::microseconds>(std::clamp(left, Clock::duration::zero(), wait)));
        // This wait ends either with a reply or when resendTimer calls expire().
        if (co_await replied.wait(milliseconds(-1))) {
            if (sends == 1) // Karn: an answer to a request sent twice could belong to either copy
                roundTrips.addSample(std::chrono::duration_cast<RoundTripEstimator::Duration>(repliedAt - sentAt));
            co_return reply;
        }
        if (lastWait)
            co_return std::nullopt;
        // A wait that ran out tells the estimator that its estimate was too short before the copy
        // is sent again.
        roundTrips.backOff(std::chrono::duration_cast<RoundTripEstimator::Duration>(wait));
        sentAt = Clock::now();
        _network.sendOscMessage(address, args, SendOptions{.immediate = true});
        ++sends;
        wait = std::min<Clock::duration>(2 * wait, policy.timeout);
    }
}

#pragma once
// Asks the device something and waits for its answer on the same address: register the address,
// add a one-shot listener, send at once (bypassing pacing), wait with a time limit, and remove the
// listener in every outcome. Replies carry no request id, so callers run requests one at a time.

#include "link/osc_value.h"
#include "support/delvo_error.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Network;
class OscRegistry;
class RoundTripEstimator;

// No reply after every attempt. Its text form, as users see it, is "TimeoutException: " + message.
class TimeoutError : public DelvoError {
public:
    using DelvoError::DelvoError;
    QString displayText() const { return QStringLiteral("TimeoutException: ") + message(); }
};

// Sending a request again within an attempt, as soon as its answer is later than the measured
// round trips of its kind suggest. Only for requests the device may safely carry out twice.
struct Resending {
    std::shared_ptr<RoundTripEstimator> roundTrips;
    std::chrono::microseconds floor{500}; // never sooner, however quick the round trips were
};

struct RequestPolicy {
    static constexpr std::chrono::milliseconds kDefaultTimeout{3000};
    static constexpr int kDefaultAttempts = 3;

    std::chrono::milliseconds timeout = kDefaultTimeout; // per attempt
    int attempts = kDefaultAttempts;
    std::optional<Resending> resend; // none: one send per attempt
    // None: the first message on the address answers. Otherwise messages it rejects are left
    // alone (an answer to an earlier request, arriving late or twice).
    std::function<bool(const OscArgs &)> isAnswer;
};

class RequestReply {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = RequestPolicy::kDefaultTimeout;
    static constexpr int kDefaultAttempts = RequestPolicy::kDefaultAttempts;

    RequestReply(Network &network, OscRegistry &registry) : _network(network), _registry(registry) {}

    // One attempt: the first argument list received on the address, or nothing within the timeout.
    QCoro::Task<std::optional<OscArgs>> ask(QString address, OscArgs args,
                                            std::chrono::milliseconds timeout = kDefaultTimeout);
    // Up to `attempts` attempts, each sending the request again; fails with TimeoutError
    // "no reply to " + address.
    QCoro::Task<OscArgs> call(QString address, OscArgs args, std::chrono::milliseconds timeout = kDefaultTimeout,
                              int attempts = kDefaultAttempts);
    QCoro::Task<OscArgs> call(QString address, OscArgs args, RequestPolicy policy);

private:
    // One attempt under the policy; `sends` counts the copies sent over all attempts.
    QCoro::Task<std::optional<OscArgs>> _attempt(const QString &address, const OscArgs &args,
                                                 const RequestPolicy &policy, int &sends);

    Network &_network;
    OscRegistry &_registry;
};

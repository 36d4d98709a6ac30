#pragma once
// Asks the device something and waits for its answer on the same address: register the address,
// add a one-shot listener, send at once (bypassing pacing), wait with a time limit, and remove the
// listener in every outcome. Replies carry no request id, so callers run requests one at a time.

#include "link/osc_error.h"
#include "link/osc_value.h"

#include <QCoroTask>

#include <chrono>
#include <optional>

class Network;
class OscRegistry;

// No reply after every attempt. Its text form, as users see it, is "TimeoutException: " + message.
class TimeoutError : public DelvoError {
public:
    using DelvoError::DelvoError;
    QString displayText() const { return QStringLiteral("TimeoutException: ") + message(); }
};

class RequestReply {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{3000};
    static constexpr int kDefaultAttempts = 3;

    RequestReply(Network &network, OscRegistry &registry) : _network(network), _registry(registry) {}

    // One attempt: the first argument list received on the address, or nothing within the timeout.
    QCoro::Task<std::optional<OscArgs>> ask(QString address, OscArgs args,
                                            std::chrono::milliseconds timeout = kDefaultTimeout);
    // Up to `attempts` attempts, each sending the request again; fails with TimeoutError
    // "no reply to " + address.
    QCoro::Task<OscArgs> call(QString address, OscArgs args, std::chrono::milliseconds timeout = kDefaultTimeout,
                              int attempts = kDefaultAttempts);

private:
    Network &_network;
    OscRegistry &_registry;
};

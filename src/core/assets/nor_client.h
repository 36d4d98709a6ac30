#pragma once
// The one piece of code that talks to the device's flash: the request/reply call with three
// attempts, chunked reads of any range, and whole-range rewrites (erase, chunked write with a CRC
// per chunk, CRC verify) with progress. Stateless and cheap: flows make one per operation.

#include "link/osc_value.h"

#include <QByteArray>
#include <QCoroTask>

#include <chrono>
#include <functional>

class Network;
class OscRegistry;

class NorClient {
public:
    static constexpr std::chrono::milliseconds kReplyTimeout{3000};
    static constexpr std::chrono::milliseconds kEraseVerifyTimeout{10000};

    // Timeouts per attempt; tests shrink them.
    struct Timing {
        std::chrono::milliseconds reply = kReplyTimeout;
        std::chrono::milliseconds eraseVerify = kEraseVerifyTimeout;
    };

    explicit NorClient(Network &network, OscRegistry &registry, Timing timing = {});

    // Request/reply with three attempts; fails with TimeoutError "no reply to " + address.
    QCoro::Task<OscArgs> call(QString address, OscArgs args, std::chrono::milliseconds timeout = kReplyTimeout);
    // length bytes from flash address start (nothing sent for length <= 0).
    QCoro::Task<QByteArray> read(qint64 start, qint64 length);
    // Erases, writes and verifies data at start; onProgress gets (0, 1] after each acknowledged chunk.
    QCoro::Task<> writeBlob(qint64 start, QByteArray data, std::function<void(double)> onProgress = {});

private:
    Network &_network;
    OscRegistry &_registry;
    Timing _timing;
};

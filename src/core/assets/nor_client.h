#pragma once
// The one piece of code that talks to the device's flash: the request/reply call with three
// attempts, chunked reads of any range, and whole-range rewrites (erase, chunked write with a CRC
// per chunk, CRC verify) with progress. Stateless and cheap: flows make one per operation; what it
// learns about the link's round trips is kept with the link (RoundTripEstimates).

#include "link/osc_value.h"

#include <QByteArray>
#include <QCoroTask>

#include <chrono>
#include <functional>

class Network;
class OscRegistry;

// Timeouts per attempt of the flash requests; tests shrink them.
struct NorTiming {
    std::chrono::milliseconds reply{3000};        // read and write
    std::chrono::milliseconds eraseVerify{10000}; // erase and verify
    // Within an attempt a flash request is sent again once its answer is later than the link's
    // measured round trips suggest, but never sooner than this: the timers' granularity. On a
    // fast link every loss costs about this much; a copy sent too early costs the device one
    // more idempotent write and an answer that is recognised and dropped.
    std::chrono::microseconds minResend{500};
};

class NorClient {
public:
    static constexpr std::chrono::milliseconds kReplyTimeout = NorTiming{}.reply;
    static constexpr std::chrono::milliseconds kEraseVerifyTimeout = NorTiming{}.eraseVerify;

    using Timing = NorTiming;

    explicit NorClient(Network &network, OscRegistry &registry, Timing timing = {});

    // Request/reply with three attempts; fails with TimeoutError "no reply to " + address.
    QCoro::Task<OscArgs> call(QString address, OscArgs args, std::chrono::milliseconds timeout = kReplyTimeout);
    // length bytes from flash address start (nothing sent for length <= 0). A device that returns
    // fewer bytes than asked yields a shorter result. Fails with FlashError on a malformed reply or
    // a range outside the flash (checked before anything is sent). onProgress gets (0, 1] after
    // each chunk.
    QCoro::Task<QByteArray> read(qint64 start, qint64 length, std::function<void(double)> onProgress = {});
    // Erases, writes and verifies data at start; onProgress gets (0, 1] after each acknowledged chunk.
    // Fails with FlashError on a refusal or a range outside the flash (checked before anything is sent).
    QCoro::Task<> writeBlob(qint64 start, QByteArray data, std::function<void(double)> onProgress = {});

private:
    // A flash request: resent within each attempt after the learned timeout of its kind.
    QCoro::Task<OscArgs> _flashCall(const QString &address, OscArgs args, std::chrono::milliseconds timeout,
                                    QString kind, std::function<bool(const OscArgs &)> isAnswer = {});

    Network &_network;
    OscRegistry &_registry;
    Timing _timing;
};

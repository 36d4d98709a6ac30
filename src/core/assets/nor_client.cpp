#include "nor_client.h"

#include "asset_protocol.h"
#include "assets/crc32.h"
#include "assets/flash_error.h"
#include "assets/flash_map.h"
#include "registry/request_reply.h"
#include "registry/round_trip_estimates.h"

#include <algorithm>
#include <bit>

namespace {

constexpr qint32 kWriteStatusWritten = 0;
constexpr quint32 kNoCrc = 0xFFFFFFFFu; // what a missing or null verify argument stands for

// Requests carry int32 addresses; a range the flash cannot hold would wrap or be refused only
// after part of it was transferred, so it is refused before anything is sent.
void requireInsideFlash(const char *operation, qint64 start, qint64 length)
{
    if (start >= 0 && start <= flash_map::kFlashBytes && length <= flash_map::kFlashBytes - start)
        return;
    throw FlashError(QStringLiteral("%1 out of range: %2 bytes at %3 do not fit the %4-byte flash")
                         .arg(QLatin1String(operation))
                         .arg(length)
                         .arg(start)
                         .arg(flash_map::kFlashBytes));
}

bool isReadReply(const OscArgs &reply)
{
    return reply.size() >= 3 && reply[1].isInt() && reply[1].toInt() >= 0 && reply[2].isBytes();
}

bool isEnoughErased(const OscArgs &reply, qint64 length)
{
    return !reply.isEmpty() && reply[0].isInt() && reply[0].toInt() >= length;
}

bool isChunkWritten(const OscArgs &reply)
{
    return reply.size() >= 2 && reply[1].isInt() && reply[1].toInt() == kWriteStatusWritten;
}

// The device may answer the CRC signed or unsigned: only the low 32 bits count.
quint32 verifiedCrc(const OscArgs &reply)
{
    return reply[0].isInt() ? quint32(reply[0].toInt()) : kNoCrc;
}

// Read and write answers begin with the flash address of their chunk. A well-formed answer naming
// another address belongs to an earlier chunk whose request went out twice (or whose answer the
// network doubled), and must not be taken for this chunk's.
std::function<bool(const OscArgs &)> answersChunkAt(qint64 address, qsizetype wellFormedArgs)
{
    return [address, wellFormedArgs](const OscArgs &reply) {
        return reply.size() < wellFormedArgs || !reply[0].isInt() || reply[0].toInt() == address;
    };
}

// Erase and verify make the device work through the whole range, so their round trips grow with
// it: ranges within a factor of two share an estimate. Read and write chunks are all small.
QString rangeKind(const QString &address, qint64 length)
{
    return address + QLatin1Char('#') + QString::number(std::bit_width(quint64(std::max<qint64>(length, 0))));
}

} // namespace

NorClient::NorClient(Network &network, OscRegistry &registry, Timing timing)
    : _network(network), _registry(registry), _timing(timing)
{
}

QCoro::Task<OscArgs> NorClient::call(QString address, OscArgs args, std::chrono::milliseconds timeout)
{
    RequestReply requests(_network, _registry);
    co_return co_await requests.call(std::move(address), std::move(args), timeout);
}

QCoro::Task<OscArgs> NorClient::_flashCall(const QString &address, OscArgs args, std::chrono::milliseconds timeout,
                                           QString kind, std::function<bool(const OscArgs &)> isAnswer)
{
    RequestPolicy policy;
    policy.timeout = timeout;
    policy.resend = Resending{RoundTripEstimates::of(_network, _registry).forRequest(kind), _timing.minResend};
    policy.isAnswer = std::move(isAnswer);
    RequestReply requests(_network, _registry);
    co_return co_await requests.call(address, std::move(args), std::move(policy));
}

QCoro::Task<QByteArray> NorClient::read(qint64 start, qint64 length, std::function<void(double)> onProgress)
{
    QByteArray collected;
    if (length <= 0)
        co_return collected;
    requireInsideFlash("NOR read", start, length);
    collected.reserve(qsizetype(length));
    for (qint64 done = 0; done < length;) {
        const qint64 at = start + done;
        const qint64 chunk = std::min<qint64>(length - done, flash_map::kChunkBytes);
        // (g++ 12 cannot build an initializer list inside a co_await expression)
        OscArgs request{at, chunk};
        const OscArgs reply = co_await _flashCall(asset_protocol::kNorRead, std::move(request), _timing.reply, asset_protocol::kNorRead,
                                                  answersChunkAt(at, 3));
        if (!isReadReply(reply))
            throw FlashError(QStringLiteral("NOR read failed at %1: %2").arg(at).arg(oscArgsListText(reply)));
        const QByteArray &blob = *reply[2].bytesIf();
        // A count beyond what was asked for, or beyond the blob, never adds more than the chunk.
        const qint64 take = std::min(std::min(reply[1].toInt(), qint64(blob.size())), chunk);
        collected.append(blob.constData(), qsizetype(take));
        done += chunk; // by the request, not the answer: a device that sends nothing cannot stall us
        if (onProgress)
            onProgress(double(done) / double(length));
    }
    co_return collected;
}

QCoro::Task<> NorClient::writeBlob(qint64 start, QByteArray data, std::function<void(double)> onProgress)
{
    const qint64 n = data.size();
    requireInsideFlash("NOR write", start, n);

    // Rounding up to the erase granularity is the device's business; it reports what it erased.
    // A copy of the erase sent again meets the device before the first chunk, which leaves only
    // after an answer: the device takes requests in the order they arrive, so only a network that
    // reorders datagrams by more than a round trip could let a copy wipe written chunks, and the
    // verify at the end would then fail the rewrite.
    OscArgs eraseRequest{n, start}; // length first
    const OscArgs erased =
        co_await _flashCall(asset_protocol::kNorErase, std::move(eraseRequest), _timing.eraseVerify, rangeKind(asset_protocol::kNorErase, n));
    if (!isEnoughErased(erased, n))
        throw FlashError(QStringLiteral("erase failed: ") + oscArgsListText(erased));

    // Strictly one chunk in flight: the next goes out only after the previous is acknowledged.
    // Each chunk is copied into its request, since the traffic log may keep the arguments it sees.
    // Programming NOR only clears bits, so a chunk written twice holds the same bytes.
    for (qint64 i = 0; i < n; i += flash_map::kChunkBytes) {
        const QByteArray chunk = data.mid(qsizetype(i), flash_map::kChunkBytes);
        const qint32 crc = assets::crc32AsInt32(assets::crc32(chunk));
        OscArgs writeRequest{start + i, crc, chunk};
        const OscArgs written = co_await _flashCall(asset_protocol::kNorWrite, std::move(writeRequest), _timing.reply,
                                                    asset_protocol::kNorWrite, answersChunkAt(start + i, 2));
        if (!isChunkWritten(written))
            throw FlashError(QStringLiteral("write failed at %1: %2").arg(start + i).arg(oscArgsListText(written)));
        if (onProgress)
            onProgress(double(i + chunk.size()) / double(n));
    }

    const quint32 expected = assets::crc32(data);
    OscArgs verifyRequest{start, n};
    const OscArgs verified = co_await _flashCall(asset_protocol::kNorVerify, std::move(verifyRequest), _timing.eraseVerify,
                                                 rangeKind(asset_protocol::kNorVerify, n));
    if (verified.isEmpty() || verifiedCrc(verified) != expected)
        throw FlashError(QStringLiteral("verify failed: %1 vs %2")
                             .arg(oscArgsListText(verified))
                             .arg(QString::number(expected, 16)));
}

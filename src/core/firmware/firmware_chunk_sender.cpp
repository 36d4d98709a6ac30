/*
 * Carries a firmware image to the device one chunk at a time. start resets the index and send
 * count and sends chunk 0. Each _send restarts a single-shot timer, and then one of two things
 * happens. An accepted acknowledgement of the awaited index moves on to the next chunk. A time-out
 * resends the same chunk until kSendsPerStep sends have gone unanswered. _finish ends both paths,
 * reporting once through the finished callback.
 */
#include "firmware_chunk_sender.h"

#include "assets/crc32.h"
#include "firmware/firmware_acks.h"
#include "firmware/firmware_protocol.h"
#include "link/network.h"

FirmwareChunkSender::FirmwareChunkSender(Network &network, std::chrono::milliseconds ackTimeout)
    : _network(network), _ackTimeout(ackTimeout)
{
    _timer.setSingleShot(true);
    QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { _onTimeout(); });
}

void FirmwareChunkSender::start(QByteArray image, qint64 chunkBytes, Callbacks callbacks)
{
    _image = std::move(image);
    _chunkBytes = chunkBytes;
    _callbacks = std::move(callbacks);
    _index = 0;
    _sends = 0;
    _running = true;
    _send();
}

void FirmwareChunkSender::stop()
{
    _running = false;
    _timer.stop();
    _image.clear();
}

void FirmwareChunkSender::_send()
{
    // Chunk i starts at i * chunkBytes. For a 2500-byte image in 1024-byte chunks, chunk 2 is the
    // last 452 bytes.
    const QByteArray chunk = _image.mid(qsizetype(_index * _chunkBytes), qsizetype(_chunkBytes));
    OscArgs args{_index, assets::crc32AsInt32(assets::crc32(chunk)), chunk};
    ++_sends;
    // Restarting the single-shot timer drops the wait of the previous send or chunk.
    _timer.start(_ackTimeout);
    _network.sendOscMessage(firmware_protocol::kChunk, args, SendOptions{.immediate = true});
}

void FirmwareChunkSender::onAcknowledgement(const OscArgs &args)
{
    if (!_running)
        return;
    const firmware_acks::Verdict verdict = firmware_acks::judgeChunk(args, _index);
    switch (verdict.kind) {
    case firmware_acks::Verdict::Kind::ignore:
        return;
    case firmware_acks::Verdict::Kind::refuse:
        _finish(QStringLiteral("Chunk %1 not acknowledged: %2").arg(_index).arg(verdict.reason));
        return;
    case firmware_acks::Verdict::Kind::accept:
        break;
    }
    // Bytes stored up to this chunk: with 2500 bytes in 1024-byte chunks, indices 0, 1 and 2 give
    // 1024, 2048 and min(3072, 2500) = 2500, which ends the transfer.
    const qint64 stored = std::min((_index + 1) * _chunkBytes, qint64(_image.size()));
    if (stored == _image.size()) {
        _finish(std::nullopt);
        return;
    }
    // The next chunk goes out before the stored callback runs, so that callback is the step's last
    // act and may end this object's owner.
    ++_index;
    _sends = 0;
    _send();
    if (_callbacks.stored)
        _callbacks.stored(stored);
}

void FirmwareChunkSender::_onTimeout()
{
    if (!_running)
        return;
    // _sends counts the first send too, so a chunk goes out kSendsPerStep times in all before
    // failing.
    if (_sends < firmware_protocol::kSendsPerStep) {
        _send();
        return;
    }
    _finish(QStringLiteral("Chunk %1 not acknowledged: %2").arg(_index).arg(firmware_acks::unacknowledgedText(_ackTimeout)));
}

void FirmwareChunkSender::_finish(std::optional<QString> failure)
{
    // Taken out before stop so finished runs at most once, and this object is already stopped if
    // the callback starts again or ends the owner.
    const auto finished = std::move(_callbacks.finished);
    stop();
    if (finished)
        finished(std::move(failure));
}

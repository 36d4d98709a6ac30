#include "firmware_upload.h"

#include "firmware/firmware_image.h"
#include "firmware/firmware_protocol.h"
#include "firmware/sha256.h"
#include "link/network.h"
#include "platform/files.h"
#include "registry/osc_registry.h"
#include "support/delvo_error.h"
#include "support/one_shot.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace {

using namespace firmware_protocol;

QString tooLargeText()
{
    return QStringLiteral("The firmware image is too large (more than %1 bytes)").arg(kMaxImageBytes);
}

// The whole file, or nothing when it holds more than maxBytes, reading no further than one byte
// past that. The buffer is sized by the file, not by the bound: a 1 MiB image must not cost a
// 16 MiB allocation.
std::optional<QByteArray> readAtMost(const QString &path, qint64 maxBytes)
{
    constexpr qint64 kReadBlockBytes = 64 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    qint64 room = std::clamp<qint64>(file.size(), 0, maxBytes) + 1; // + 1 to meet the end, or a file that grew
    QByteArray bytes;
    bytes.reserve(qsizetype(room + kReadBlockBytes)); // the reads that find the end stay within it
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(room));
        const qint64 got = file.read(bytes.data() + at, room);
        if (got < 0)
            throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        bytes.resize(at + qsizetype(got));
        if (bytes.size() > maxBytes)
            return std::nullopt;
        if (got == 0)
            return bytes;
        room = std::min<qint64>(kReadBlockBytes, maxBytes + 1 - bytes.size()); // only a file that grew gets here with more
    }
}

} // namespace

struct FirmwareUpload::AckWait {
    AckKind kind = AckKind::begin;
    OneShot settled;
    std::optional<QString> refusal;
    bool ownerGone = false;
};

QString FirmwareUpload::notAnImageMessage()
{
    return QStringLiteral("The selected file is not a valid DELVO firmware image (missing MCUboot header).");
}

FirmwareUpload::FirmwareUpload(Network &network, OscRegistry &registry, FirmwareTiming timing, QObject *parent)
    : QObject(parent), _network(network), _registry(registry), _timing(timing), _chunks(network, timing.chunkAck)
{
    for (const QString &address : {kAckBegin, kAckChunk, kAckEnd, kFirmwareError, kError, kStatus})
        _registry.registerAddress(address);
    _registry.registerListener(kAckBegin, OscListener::of(this, &FirmwareUpload::_onAckBegin));
    _registry.registerListener(kAckChunk, OscListener::of(this, &FirmwareUpload::_onAckChunk));
    _registry.registerListener(kAckEnd, OscListener::of(this, &FirmwareUpload::_onAckEnd));
    _registry.registerListener(kFirmwareError, OscListener::of(this, &FirmwareUpload::_onDeviceError));
    _registry.registerListener(kError, OscListener::of(this, &FirmwareUpload::_onDeviceError));
}

FirmwareUpload::~FirmwareUpload()
{
    _registry.unregisterListener(kAckBegin, OscListener::of(this, &FirmwareUpload::_onAckBegin));
    _registry.unregisterListener(kAckChunk, OscListener::of(this, &FirmwareUpload::_onAckChunk));
    _registry.unregisterListener(kAckEnd, OscListener::of(this, &FirmwareUpload::_onAckEnd));
    _registry.unregisterListener(kFirmwareError, OscListener::of(this, &FirmwareUpload::_onDeviceError));
    _registry.unregisterListener(kError, OscListener::of(this, &FirmwareUpload::_onDeviceError));
    // A transfer still waiting ends now, quietly, without touching this object again.
    if (_openWait) {
        _openWait->ownerGone = true;
        _openWait->settled.fire();
    }
}

double FirmwareUpload::progress() const
{
    return _totalBytes > 0 ? std::clamp(double(_sentBytes) / double(_totalBytes), 0.0, 1.0) : 0.0;
}

QCoro::Task<bool> FirmwareUpload::upload(QString path)
{
    if (_stage == FirmwareStage::uploading || _stage == FirmwareStage::finalizing)
        co_return false;
    if (!firmware_image::isFirmwareImageFile(path)) {
        _errorText = notAnImageMessage();
        emit failed(_errorText);
        co_return false;
    }
    _failedThisRun = false;
    if (_stage != FirmwareStage::idle) // a finished or failed transfer whose notice is still up
        _stage = FirmwareStage::idle;
    _filePath = path;
    _fileName = path.section(QLatin1Char('/'), -1);
    _sentBytes = 0;
    _chunkBytes = kDefaultChunkBytes; // a grant holds for one transfer only
    try {
        _totalBytes = files::length(path);
    } catch (const DelvoError &e) {
        _totalBytes = 0;
        _fail(QStringLiteral("Failed to read file: ") + e.message());
        co_return false;
    }
    emit changed();
    if (_totalBytes > kMaxImageBytes) {
        _fail(tooLargeText());
        co_return false;
    }
    if (!_network.isConnected()) {
        _fail(QStringLiteral("Not connected to device"));
        co_return false;
    }
    _setStage(FirmwareStage::uploading);
    std::optional<QByteArray> image;
    try {
        // Capped as well: the file may have grown since its size was read.
        image = readAtMost(path, kMaxImageBytes);
    } catch (const DelvoError &e) {
        _fail(QStringLiteral("Failed to read file: ") + e.message());
        co_return false;
    }
    if (!image) {
        _fail(tooLargeText());
        co_return false;
    }
    co_return co_await _transfer(std::move(*image));
}

QCoro::Task<bool> FirmwareUpload::_transfer(QByteArray image)
{
    // What is sent is what was read: a file that changed since it was chosen must not announce
    // one size and deliver another.
    _totalBytes = image.size();
    emit changed();

    OscArgs beginArgs{_totalBytes, sha256(image)};
    const AckResult begun = co_await _awaitAck(AckKind::begin, _timing.beginAck, kBegin, std::move(beginArgs));
    if (begun.ownerGone || _failedThisRun)
        co_return false;
    if (begun.failure) {
        _fail(QStringLiteral("Firmware begin failed: ") + *begun.failure);
        co_return false;
    }

    const AckResult stored = co_await _sendChunks(std::move(image));
    if (stored.ownerGone || _failedThisRun)
        co_return false;
    if (stored.failure) {
        _fail(*stored.failure);
        co_return false;
    }

    _setStage(FirmwareStage::finalizing);
    const AckResult ended = co_await _awaitAck(AckKind::end, _timing.endAck, kEnd, OscArgs());
    if (ended.ownerGone || _failedThisRun)
        co_return false;
    if (ended.failure) {
        _fail(QStringLiteral("Finalize failed: ") + *ended.failure);
        co_return false;
    }
    // The device reboots into the new image now and stays silent for a while.
    _network.suppressTimeoutsFor(_timing.rebootQuiet);
    _setStage(FirmwareStage::done);
    emit finished();
    co_return true;
}

QCoro::Task<FirmwareUpload::AckResult> FirmwareUpload::_awaitAck(AckKind kind, std::chrono::milliseconds timeout,
                                                                 QString address, OscArgs args)
{
    AckWait wait;
    wait.kind = kind;
    _openWait = &wait;
    AckResult result;
    bool settled = false;
    // The same message each time: the device acknowledges a repeated step without taking it
    // twice, so a lost request and a lost acknowledgement both heal the same way.
    for (int sends = 0; sends < kSendsPerStep && !settled; ++sends) {
        _network.sendOscMessage(address, args, SendOptions{.immediate = true});
        settled = co_await wait.settled.wait(timeout);
        if (wait.ownerGone) {
            result.ownerGone = true;
            co_return result;
        }
    }
    _openWait = nullptr;
    result.failure = settled ? wait.refusal : std::optional<QString>(firmware_acks::unacknowledgedText(timeout));
    co_return result;
}

QCoro::Task<FirmwareUpload::AckResult> FirmwareUpload::_sendChunks(QByteArray image)
{
    AckWait wait;
    wait.kind = AckKind::chunk;
    _openWait = &wait;
    FirmwareChunkSender::Callbacks callbacks;
    callbacks.stored = [this](qint64 bytes) {
        _sentBytes = bytes;
        emit changed();
    };
    callbacks.finished = [&wait](std::optional<QString> failure) {
        if (wait.settled.isDone())
            return; // a device error came first
        wait.refusal = std::move(failure);
        wait.settled.fire();
    };
    _chunks.start(std::move(image), _chunkBytes, std::move(callbacks));
    co_await wait.settled.wait(std::chrono::milliseconds{-1}); // the sender keeps its own time
    AckResult result;
    if (wait.ownerGone) {
        result.ownerGone = true;
        co_return result;
    }
    _openWait = nullptr;
    _chunks.stop(); // a device error may have ended the wait while chunks were still going
    result.failure = wait.refusal;
    if (!result.failure) {
        _sentBytes = _totalBytes;
        emit changed();
    }
    co_return result;
}

void FirmwareUpload::_settle(AckKind kind, const firmware_acks::Verdict &verdict)
{
    if (!_openWait || _openWait->kind != kind || _openWait->settled.isDone())
        return;
    switch (verdict.kind) {
    case firmware_acks::Verdict::Kind::ignore:
        return;
    case firmware_acks::Verdict::Kind::refuse:
        _openWait->refusal = verdict.reason;
        break;
    case firmware_acks::Verdict::Kind::accept:
        if (verdict.chunkBytes)
            _chunkBytes = *verdict.chunkBytes;
        break;
    }
    _openWait->settled.fire();
}

void FirmwareUpload::_onAckBegin(const OscArgs &args) { _settle(AckKind::begin, firmware_acks::judgeBegin(args)); }

void FirmwareUpload::_onAckChunk(const OscArgs &args)
{
    if (_openWait && _openWait->kind == AckKind::chunk && !_openWait->settled.isDone())
        _chunks.onAcknowledgement(args);
}

void FirmwareUpload::_onAckEnd(const OscArgs &args) { _settle(AckKind::end, firmware_acks::judgeEnd(args)); }

void FirmwareUpload::_onDeviceError(const OscArgs &args)
{
    if (_stage != FirmwareStage::uploading && _stage != FirmwareStage::finalizing)
        return;
    const QString message = firmware_acks::deviceErrorMessage(args);
    _fail(message);
    if (_openWait && !_openWait->settled.isDone()) {
        _openWait->refusal = message;
        _openWait->settled.fire();
    }
}

void FirmwareUpload::_fail(const QString &message)
{
    _failedThisRun = true;
    if (_stage == FirmwareStage::error)
        return; // the first failure is the one the user sees
    _errorText = message;
    _setStage(FirmwareStage::error);
    emit failed(message);
}

void FirmwareUpload::_setStage(FirmwareStage stage)
{
    if (_stage == stage)
        return;
    _stage = stage;
    emit changed();
}

void FirmwareUpload::acknowledgeDone()
{
    if (_stage != FirmwareStage::done)
        return;
    _filePath.clear();
    _fileName.clear();
    _totalBytes = 0;
    _sentBytes = 0;
    _stage = FirmwareStage::idle;
    emit changed();
}

void FirmwareUpload::acknowledgeError()
{
    if (_stage == FirmwareStage::error)
        _setStage(FirmwareStage::idle);
}

/*
 * Runs an upload as a state machine held in an optional Transfer: begin creates it, each accepted
 * chunk is appended and fed to an incremental SHA-256, and end checks it, discards it and, on
 * success, schedules the reboot. Each step answers on its own acknowledgement address with a
 * status; a refused begin, any end or a configured fault leaves no transfer, so chunks are refused
 * until the next begin.
 */
#include "firmware_service.h"

#include "assets/crc32.h"
#include "firmware/firmware_protocol.h"
#include "firmware/sha256.h"
#include "mcuboot_image.h"
#include "sim_device.h"

#include <QTimer>

namespace {

using namespace firmware_protocol;

} // namespace

FirmwareService::FirmwareService(SimDevice &device, FirmwareSettings settings)
    : _device(device), _settings(std::move(settings))
{
}

bool FirmwareService::handle(const OscMessage &message)
{
    if (message.address == kBegin)
        _begin(message.args);
    else if (message.address == kChunk)
        _chunk(message.args);
    else if (message.address == kEnd)
        _end();
    else
        return false;
    return true;
}

void FirmwareService::_ack(const QString &address, FirmwareStatus status)
{
    _device.reply(address, {int(status)});
}

void FirmwareService::_begin(const OscArgs &args)
{
    _transfer.reset(); // a new begin abandons any transfer in progress
    // The size must be a positive integer and the digest exactly as many bytes as a SHA-256
    // digest.
    if (args.size() < 2 || !args[0].isInt() || !args[1].isBytes() || args[0].toInt() <= 0
        || args[1].toBytes().size() != kSha256Bytes) {
        _ack(kAckBegin, FirmwareStatus::badArguments);
        return;
    }
    if (args[0].toInt() > firmware_device::kImageSlotBytes) {
        _ack(kAckBegin, FirmwareStatus::imageTooLarge);
        return;
    }
    _transfer.emplace();
    _transfer->size = args[0].toInt();
    _transfer->digest = args[1].toBytes();
    _transfer->received.reserve(qsizetype(_transfer->size));
    if (_settings.grantedChunkBytes)
        _device.reply(kAckBegin, {int(FirmwareStatus::accepted), *_settings.grantedChunkBytes});
    else
        _ack(kAckBegin, FirmwareStatus::accepted);
}

bool FirmwareService::_repeatsLastChunk(const OscArgs &args) const
{
    const QByteArray *bytes = args.size() >= 3 ? args[2].bytesIf() : nullptr;
    // Only the chunk just stored counts: with nextIndex 3, a chunk 2 whose bytes equal everything
    // from lastChunkOffset on is a repeat, and its CRC is not checked again.
    return _transfer && _transfer->nextIndex > 0 && bytes && args[0].isInt()
           && args[0].toInt() == _transfer->nextIndex - 1
           && QByteArrayView(*bytes) == QByteArrayView(_transfer->received).sliced(_transfer->lastChunkOffset);
}

FirmwareStatus FirmwareService::_checkChunk(const OscArgs &args) const
{
    if (args.size() < 3 || !args[0].isInt() || !args[1].isInt() || !args[2].isBytes())
        return FirmwareStatus::badArguments;
    if (!_transfer)
        return FirmwareStatus::noTransfer;
    if (args[0].toInt() != _transfer->nextIndex)
        return FirmwareStatus::outOfOrder;
    const QByteArray *bytes = args[2].bytesIf();
    const int granted = _settings.grantedChunkBytes.value_or(0);
    // The limit is the grant when it is positive and the protocol default otherwise: with a 4096
    // grant a 4097-byte chunk is refused.
    if (bytes->size() > (granted > 0 ? granted : kDefaultChunkBytes))
        return FirmwareStatus::chunkTooLarge;
    // With size 10000 and 8192 stored, a 4096-byte chunk would reach 12288 and is refused.
    if (_transfer->received.size() + bytes->size() > _transfer->size)
        return FirmwareStatus::overrun;
    // The controller sends the CRC's 32-bit pattern as a signed int32.
    if (quint32(args[1].toInt()) != assets::crc32(*bytes))
        return FirmwareStatus::badCrc;
    return FirmwareStatus::accepted;
}

void FirmwareService::_chunk(const OscArgs &args)
{
    const int index = !args.isEmpty() && args[0].isInt() ? int(args[0].toInt()) : -1;
    // The fault fires only while a transfer exists; it drops the transfer and sends no chunk
    // acknowledgement.
    if (_transfer && _settings.errorAtChunk == index) {
        _transfer.reset();
        _device.reply(kFirmwareError, {QStringLiteral("Flash write failed at chunk %1").arg(index)});
        return;
    }
    // Checked before validation, so a repeat is acknowledged rather than refused as out of order.
    if (_repeatsLastChunk(args)) { // its acknowledgement was lost: already stored
        _device.reply(kAckChunk, {index, int(FirmwareStatus::accepted)});
        return;
    }
    const FirmwareStatus status = _checkChunk(args);
    if (status == FirmwareStatus::accepted) {
        // Taken before appending, so it marks where this chunk starts for the repeat check.
        _transfer->lastChunkOffset = _transfer->received.size();
        _transfer->received += *args[2].bytesIf();
        ++_transfer->nextIndex;
    }
    _device.reply(kAckChunk, {index, int(status)});
    // Hashed once the acknowledgement has left, so the controller's next chunk is on its way
    // meanwhile.
    if (status == FirmwareStatus::accepted && _transfer)
        _hashStored();
}

void FirmwareService::_hashStored()
{
    Transfer &t = *_transfer;
    if (!t.imageHashedBytes) {
        // The header is retried on each chunk until enough bytes have arrived to parse it; its
        // hashed length is then fixed.
        if (const auto header = mcuboot::readHeader(t.received))
            t.imageHashedBytes = mcuboot::hashedBytes(*header);
    }
    const QByteArrayView fresh = QByteArrayView(t.received).sliced(t.hashedBytes);
    const qint64 imageEnd = t.imageHashedBytes.value_or(-1);
    // When the image's hashed length falls within the new bytes they go in two parts and the state
    // is captured at the boundary: 4096 hashed, boundary 6000, 8192 stored gives 1904 bytes then
    // 2192. A boundary already passed keeps no partial digest.
    if (!t.imageDigest && imageEnd >= t.hashedBytes && imageEnd <= t.received.size()) {
        const qsizetype before = qsizetype(imageEnd - t.hashedBytes);
        t.hash.add(fresh.first(before));
        t.imageDigest = t.hash.digestSoFar();
        t.hash.add(fresh.sliced(before));
    } else {
        t.hash.add(fresh);
    }
    t.hashedBytes = t.received.size();
}

FirmwareStatus FirmwareService::_checkImage() const
{
    if (!_transfer)
        return FirmwareStatus::noTransfer;
    if (_transfer->received.size() != _transfer->size)
        return FirmwareStatus::incomplete;
    if (_transfer->hash.digestSoFar() != _transfer->digest)
        return FirmwareStatus::digestMismatch;
    const Transfer &t = *_transfer;
    // Reuses the digest captured during upload for the image's hashed length; any other length is
    // hashed afresh.
    auto digestOfFirst = [&t](qsizetype length) {
        return t.imageDigest && length == t.imageHashedBytes ? *t.imageDigest
                                                              : sha256(QByteArrayView(t.received).first(length));
    };
    switch (mcuboot::checkImage(t.received, digestOfFirst)) {
    case mcuboot::ImageCheck::ok:
        return FirmwareStatus::accepted;
    case mcuboot::ImageCheck::noMagic:
        return FirmwareStatus::notAnImage;
    default:
        return FirmwareStatus::imageInvalid;
    }
}

void FirmwareService::_end()
{
    const FirmwareStatus status = _checkImage();
    // Copied before the reset destroys the transfer, because the reboot takes the new version from
    // its header.
    const QByteArray image = _transfer ? _transfer->received : QByteArray();
    _transfer.reset(); // installed or refused, the transfer is over
    _ack(kAckEnd, status);
    if (status == FirmwareStatus::accepted)
        _reboot(mcuboot::readHeader(image)->version.text());
}

void FirmwareService::_reboot(const QString &version)
{
    _device.setSilent(true);
    // Tied to the device as context, so the timer is dropped if the device goes first.
    QTimer::singleShot(_settings.rebootTime, &_device, [this, version] {
        _device.setSilent(false);
        _device.setValue(kVersion, {version});
        _device.report(kVersion, {version});
    });
}

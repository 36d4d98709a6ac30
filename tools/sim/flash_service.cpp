/*
 * Handles the four NOR flash requests and answers each one on its own address through the device.
 * handle compares the message address with the protocol addresses, sends it to one private
 * handler, and returns false for any other address. Each handler checks argument types and ranges
 * before it touches the shared flash. When a check fails, it replies with an error value instead
 * of acting. Read and verify take views of the flash, while erase and write change it.
 */
#include "flash_service.h"

#include "assets/asset_protocol.h"
#include "assets/crc32.h"
#include "nor_flash.h"
#include "sim_device.h"

namespace {

// True only when argument i exists and holds an integer; checking the size first keeps a short
// argument list from being indexed past its end.
bool isInt(const OscArgs &args, qsizetype i) { return i < args.size() && args[i].isInt(); }

// The request's address argument as it is echoed back: the integer sent, or -1 when there was none.
qint64 echoedAddress(const OscArgs &args) { return isInt(args, 0) ? args[0].toInt() : FlashService::kErrorReply; }

} // namespace

FlashService::FlashService(SimDevice &device, std::shared_ptr<NorFlash> flash)
    : _device(device), _flash(std::move(flash))
{
}

bool FlashService::handle(const OscMessage &message)
{
    if (message.address == asset_protocol::kNorRead)
        _read(message.args);
    else if (message.address == asset_protocol::kNorErase)
        _erase(message.args);
    else if (message.address == asset_protocol::kNorWrite)
        _write(message.args);
    else if (message.address == asset_protocol::kNorVerify)
        _verify(message.args);
    else
        return false;
    return true;
}

void FlashService::_read(const OscArgs &args)
{
    const qint64 address = echoedAddress(args);
    // A missing count becomes 0, which then fails the count < 1 test, so a request without a count
    // gets the error reply.
    const qint64 count = isInt(args, 1) ? args[1].toInt() : 0;
    // For example, address 0 with count 897 exceeds kChunkBytes and is refused; the error reply
    // still echoes the address, or -1 when the address was missing.
    if (!isInt(args, 0) || count < 1 || count > kChunkBytes || !NorFlash::contains(address, count)) {
        _device.reply(asset_protocol::kNorRead, {address, kErrorReply, QByteArray()});
        return;
    }
    _device.reply(asset_protocol::kNorRead, {address, count, _flash->view(address, count).toByteArray()});
}

void FlashService::_erase(const OscArgs &args)
{
    std::optional<qint64> erased;
    if (isInt(args, 0) && isInt(args, 1))
        erased = _flash->erase(args[1].toInt(), args[0].toInt()); // the length comes first
    // value_or turns both a missing argument and an empty result from erase into the -1 reply.
    _device.reply(asset_protocol::kNorErase, {erased.value_or(kErrorReply)});
}

void FlashService::_write(const OscArgs &args)
{
    const qint64 address = echoedAddress(args);
    auto answer = [&](FlashWriteStatus status) { _device.reply(asset_protocol::kNorWrite, {address, int(status)}); };
    // bytesIf yields null when the third argument is not a blob, and the malformed check then
    // treats it like a missing argument.
    const QByteArray *chunk = args.size() >= 3 ? args[2].bytesIf() : nullptr;
    if (!isInt(args, 0) || !isInt(args, 1) || !chunk)
        return answer(FlashWriteStatus::malformed);
    // The checks go from shape to size to content, so badCrc is reported only for a chunk that
    // would otherwise fit.
    if (chunk->isEmpty() || chunk->size() > kChunkBytes || !NorFlash::contains(address, chunk->size()))
        return answer(FlashWriteStatus::outOfRange);
    // Only the low 32 bits count: controllers send the CRC as a signed int32.
    if (quint32(args[1].toInt()) != assets::crc32(*chunk))
        return answer(FlashWriteStatus::badCrc);
    // Each NorFlash result maps to the status of the same name.
    switch (_flash->write(address, *chunk)) {
    case NorFlash::WriteResult::written:
        return answer(FlashWriteStatus::written);
    case NorFlash::WriteResult::outOfRange:
        return answer(FlashWriteStatus::outOfRange);
    case NorFlash::WriteResult::notErased:
        return answer(FlashWriteStatus::notErased);
    }
}

void FlashService::_verify(const OscArgs &args)
{
    // Missing arguments become -1 and go through the same contains check as any other range.
    const qint64 address = isInt(args, 0) ? args[0].toInt() : -1;
    const qint64 length = isInt(args, 1) ? args[1].toInt() : -1;
    if (!NorFlash::contains(address, length)) {
        _device.reply(asset_protocol::kNorVerify);
        return;
    }
    // The unsigned CRC-32 is converted to int32 for the reply, the same form in which the write
    // request's CRC arrives.
    _device.reply(asset_protocol::kNorVerify, {assets::crc32AsInt32(assets::crc32(_flash->view(address, length)))});
}

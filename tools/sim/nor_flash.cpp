/*
 * Keeps the flash image as one byte array that starts erased, and enforces the chip's rules on it:
 * bounds through contains(), sector-wide erase, and programming that may only clear bits. Each
 * erase of a nonzero length, each accepted nonempty write and each load emits changed().
 */
#include "nor_flash.h"

#include <cstring>

NorFlash::NorFlash(QObject *parent) : QObject(parent), _bytes(kSizeBytes, kErasedByte) {}

bool NorFlash::contains(qint64 address, qint64 length)
{
    // Compares length with the room left after address instead of adding them, so large values
    // cannot overflow; address kSizeBytes with length 0 is inside.
    return address >= 0 && length >= 0 && address <= kSizeBytes && length <= kSizeBytes - address;
}

QByteArrayView NorFlash::view(qint64 address, qint64 length) const
{
    if (!contains(address, length))
        return {};
    return QByteArrayView(_bytes).sliced(address, length);
}

std::optional<qint64> NorFlash::erase(qint64 address, qint64 length)
{
    if (!contains(address, length))
        return std::nullopt;
    if (length == 0)
        return 0;
    const qint64 first = address / kSectorBytes * kSectorBytes;
    // Both ends round out to sector boundaries: address 0x1800 with length 0x100 gives first
    // 0x1000 and end 0x2000, so the whole sector is erased.
    const qint64 end = (address + length + kSectorBytes - 1) / kSectorBytes * kSectorBytes;
    std::memset(_bytes.data() + first, 0xFF, size_t(end - first));
    emit changed();
    // Counted from address, not from the sector start: in the example 0x2000 - 0x1800 = 0x800.
    return end - address;
}

NorFlash::WriteResult NorFlash::write(qint64 address, QByteArrayView data)
{
    if (!contains(address, data.size()))
        return WriteResult::outOfRange;
    const char *target = _bytes.constData() + address;
    // Every byte is checked before any is copied, so a refused write leaves the image unchanged.
    for (qsizetype i = 0; i < data.size(); ++i) {
        if ((target[i] & data[i]) != data[i])
            return WriteResult::notErased;
    }
    // An empty write succeeds without emitting changed().
    if (data.isEmpty())
        return WriteResult::written;
    std::memcpy(_bytes.data() + address, data.data(), size_t(data.size()));
    emit changed();
    return WriteResult::written;
}

bool NorFlash::load(const QByteArray &image)
{
    if (image.size() != kSizeBytes)
        return false;
    _bytes = image;
    emit changed();
    return true;
}

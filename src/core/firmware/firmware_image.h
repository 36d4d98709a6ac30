#pragma once
// The check a firmware image file must pass before anything is sent: long enough for an MCUboot
// image header and starting with the MCUboot magic. No other header field is examined; the device
// checks the rest after the transfer.

#include <QByteArrayView>
#include <QString>

namespace firmware_image {

inline constexpr quint32 kMcubootMagic = 0x96F3B83D; // little-endian, the image's first four bytes
inline constexpr qint64 kHeaderBytes = 32;            // an MCUboot image header

// True when the file can be read, holds at least a header and starts with the magic.
bool isFirmwareImageFile(const QString &path);
// The same check on bytes already in memory (the whole file, or at least its first four bytes
// together with its length).
bool hasFirmwareImageHeader(QByteArrayView head, qint64 fileLength);

} // namespace firmware_image

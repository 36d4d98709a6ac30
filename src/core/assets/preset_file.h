#pragma once
// A preset file (".spre"), as a slot holds it and as it is downloaded: a 104-byte header, then the
// device's data. The header starts with "PRST" and carries the name in bytes 8-39; the rest of it
// is the device's and is moved as it is. A slot that does not start with "PRST" is free.

#include <QByteArrayView>
#include <QString>

namespace preset_file {

inline constexpr qint64 kHeaderBytes = 104;
inline constexpr qint64 kNameOffset = 8;
inline constexpr qint64 kNameBytes = 32;
inline constexpr qint64 kHeadBytes = kNameOffset + kNameBytes; // what slot choice reads of a slot
inline constexpr qint64 kMaxBytes = 0x40000;                   // the largest slot

bool isPreset(QByteArrayView bytes);
// Bytes 8-39 up to the first zero byte; empty when the bytes are too short to hold the field.
QString name(QByteArrayView bytes);

} // namespace preset_file

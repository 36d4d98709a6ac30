#pragma once
// CRC-32 as in ISO-HDLC / IEEE 802.3 (the zlib and PNG CRC): reflected polynomial 0xEDB88320,
// initial value and final XOR 0xFFFFFFFF. Every flash chunk, verify and blob check uses it.

#include <QByteArrayView>
#include <QtGlobal>

namespace assets {

quint32 crc32(QByteArrayView bytes);

// The CRC as the device's int32 arguments carry it: values from 0x80000000 up become negative.
inline qint32 crc32AsInt32(quint32 crc) { return static_cast<qint32>(crc); }

} // namespace assets

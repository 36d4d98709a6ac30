#pragma once
// The device's colour addresses and its imported 3D LUT: where the blob lives in flash, its layout,
// and the replies that load and report it.

#include <QString>

#include <QtGlobal>

namespace lut3d_protocol {

inline constexpr qint64 kFlashAddress = 0xFE0000; // the LUT blob in the asset flash
inline constexpr int kLatticePoints = 17;          // per axis, on the device
inline constexpr int kHeaderBytes = 40;            // magic, marker word, name field
inline constexpr int kNameFieldBytes = 32;         // the last byte always zero
inline constexpr int kMaxNameChars = kNameFieldBytes - 1;
inline constexpr qint64 kBlobBytes = kHeaderBytes + qint64(kLatticePoints) * kLatticePoints * kLatticePoints * 3 * 2;
static_assert(kBlobBytes == 29518);
inline constexpr int kMaxCode = 4095; // 12-bit codes in 16-bit little-endian words
inline constexpr char kMagic[] = "LUT3";
inline constexpr quint32 kMarker = 0xFFFFFFFF;

// Under "/send/<n>/color".
inline QString colorBase(int send) { return QStringLiteral("/send/%1/color").arg(send); }
inline const QString kApply = QStringLiteral("/lut3d/apply");   // request/reply, send 1
inline const QString kStatus = QStringLiteral("/lut3d/status"); // reply: active 0/1, name
inline const QString kEnable = QStringLiteral("/lut3d/enable"); // int 0 clears

} // namespace lut3d_protocol

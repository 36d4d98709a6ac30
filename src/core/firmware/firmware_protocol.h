#pragma once
// The firmware transfer as the device speaks it: addresses, sizes and how often a step is sent
// before the transfer gives up.

#include "link/link_timing.h"

#include <QString>

namespace firmware_protocol {

inline const QString kBegin = QStringLiteral("/firmware/begin");         // int32 size, blob SHA-256
inline const QString kChunk = QStringLiteral("/firmware/chunk");         // int32 index, int32 CRC-32, blob
inline const QString kEnd = QStringLiteral("/firmware/end");
inline const QString kAckBegin = QStringLiteral("/firmware/ack_begin");  // status, optional granted chunk size
inline const QString kAckChunk = QStringLiteral("/firmware/ack_chunk");  // index, status
inline const QString kAckEnd = QStringLiteral("/firmware/ack_end");      // status
inline const QString kFirmwareError = QStringLiteral("/firmware/error"); // optional message: the device aborts
inline const QString kError = QStringLiteral("/error");                  // treated as "/firmware/error"
inline const QString kStatus = QStringLiteral("/firmware/status");       // recorded, not acted on
inline const QString kVersion = QStringLiteral("/device/fw_version");

inline constexpr int kDefaultChunkBytes = 1024; // until the device grants another size
inline constexpr int kSha256Bytes = 32;

// The size travels as an int32, and no image larger than the device's whole 16 MiB flash can be
// meant for it: anything bigger is refused before it is read whole or announced.
inline constexpr qint64 kMaxImageBytes = 16 * 1024 * 1024;

// One chunk is one datagram. The largest UDP payload over IPv4 is what a 16-bit length leaves
// after the IP and UDP headers; the link reads datagrams into a buffer of kMaxDatagramBytes.
inline constexpr int kMaxUdpPayloadBytes = 0xFFFF - 20 - 8; // 65,507
static_assert(kMaxUdpPayloadBytes <= link_limits::kMaxDatagramBytes);
// "/firmware/chunk" padded (16), ",iib" padded (8), index, CRC and the blob's length (4 each); the
// blob's bytes follow unpadded.
inline constexpr int kChunkMessageOverheadBytes = 36;
inline constexpr int kMaxChunkBytes = kMaxUdpPayloadBytes - kChunkMessageOverheadBytes;

// Each step (begin, every chunk, end) is sent at most this often, waiting for its acknowledgement
// after each, before the transfer fails: one lost datagram must not cost the whole update.
inline constexpr int kSendsPerStep = 3;

} // namespace firmware_protocol

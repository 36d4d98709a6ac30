#pragma once
// The device's posterize of send 1: the luma range split at up to 15 thresholds into up to 16
// regions, each painted solid, with a zebra or with the picture itself. Every address names send 1,
// whichever send's editor speaks. All arguments are integers.

#include <QString>

namespace poster_protocol {

inline constexpr int kRegionCount = 16;
inline constexpr int kThresholdCount = kRegionCount - 1;
inline constexpr int kMaxCode = 255;       // a threshold as an 8-bit luma code
inline constexpr int kZebraMax = 15;       // zebra width and repeat, 0..15
inline constexpr quint32 kColourMask = 0xFFFFFF; // 0xRRGGBB

inline const QString kEnable = QStringLiteral("/send/1/color/poster/enable"); // 1 / 0, sent and received
inline const QString kDomain = QStringLiteral("/send/1/color/poster/domain"); // 1, sent with every update
inline const QString kComp = QStringLiteral("/send/1/color/poster/comp");     // 1, sent with every update
inline const QString kThreshold = QStringLiteral("/send/1/color/poster/th");  // index 0..14, code 0..255
inline const QString kBand = QStringLiteral("/send/1/color/poster/band");     // index 0..15, type, colour
inline const QString kZebra = QStringLiteral("/send/1/color/poster/zebra");   // width, repeat

inline constexpr int kDomainLuma = 1;
inline constexpr int kCompOn = 1;

} // namespace poster_protocol

#pragma once
// The video DAC of each send on the wire: every register hangs from "/dac/<send>/" followed by its
// segment. Only the segments that code names itself are here; the rest live in the card's tables.

#include <QString>

namespace dac_protocol {

inline constexpr int kSendCount = 3;

// The address segment a send's DAC controls sit in ("dac/2"), and the absolute base ("/dac/2").
inline QString segment(int send) { return QStringLiteral("dac/%1").arg(send); }
inline QString base(int send) { return QLatin1Char('/') + segment(send); }

// Counters the device measures and reports; the controller only shows them.
inline const QString kPixelCount = QStringLiteral("dtg2/pixel_cnt");     // 16 bits
inline const QString kLineCount = QStringLiteral("dtg2/ctrl/line_cnt"); // 11 bits

// The line-type table of the second timing generator: row i is at "<segment>/<i>".
inline const QString kBreakpoint = QStringLiteral("dtg2/bp");
inline const QString kLineType = QStringLiteral("dtg2/linetype");
inline constexpr int kLineTypeRows = 16;
inline constexpr int kBreakpointBits = 11;

inline QString lineTypeRow(const QString &segment, int row) { return segment + QLatin1Char('/') + QString::number(row); }

} // namespace dac_protocol

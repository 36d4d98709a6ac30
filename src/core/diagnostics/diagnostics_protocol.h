#pragma once
// The device's diagnostics report and front panel, as the device speaks them: the addresses, the
// report's chunking, and the limits a controller holds the device's numbers to before using them.

#include <QString>

namespace diagnostics_protocol {

// Sent without arguments: asks for the report. Received: one chunk of it, as sequence number,
// chunk index, chunk count (numbers) and the chunk (blob or text); further arguments are ignored.
inline const QString kShellInfo = QStringLiteral("/device/shell_info");
inline constexpr int kShellInfoMinArgs = 4;

// The device cuts its report into chunks of this many bytes, keeping each reply well inside one datagram.
inline constexpr int kShellInfoChunkBytes = 256;

// A chunk whose sequence lies this far or less below the one being collected is a late chunk of an
// older report; a larger gap means the device's counter started again (it rebooted).
inline constexpr int kLateSequenceWindow = 15;

// The device's report is a few kilobytes. A count above this is refused rather than allocated, and
// chunks that would grow one report beyond kMaxReportChars are dropped: the device never sends such.
inline constexpr int kMaxChunkCount = 1024;
inline constexpr int kMaxReportChars = 1 << 20;

// LED brightness in percent (0..100); without arguments a query.
inline const QString kLedBrightness = QStringLiteral("/device/led_brightness");
// Whether the front-panel buttons are locked (a bool; see buttonsLockedFrom); without arguments a query.
inline const QString kButtonsLocked = QStringLiteral("/device/buttons_locked");

} // namespace diagnostics_protocol

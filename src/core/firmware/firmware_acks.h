#pragma once
// What the device's firmware acknowledgements mean for the wait they answer. Numbers may arrive
// as integers or floats; anything else is malformed.

#include "link/osc_value.h"

#include <chrono>
#include <optional>

namespace firmware_acks {

inline constexpr int kStatusAccepted = 0;
inline constexpr int kMissingNumber = -1; // status or index of an acknowledgement that lacks it

struct Verdict {
    enum class Kind { ignore, accept, refuse };
    Kind kind = Kind::ignore;
    QString reason;                  // refuse: why, as the user reads it
    std::optional<qint64> chunkBytes; // begin, accepted: the chunk size the device granted
};

// An integer, or a finite float truncated towards zero (clamped to the int32 range); nothing for
// other kinds.
std::optional<qint64> ackNumber(const OscValue &value);

// [status, optional granted chunk size]. A granted size of 0 or less is refused (chunks of that
// size would never get through the image), and so is one whose chunk would not fit a datagram.
Verdict judgeBegin(const OscArgs &args);
// [index, status]; an acknowledgement of another chunk than the awaited one, or a malformed one,
// is ignored.
Verdict judgeChunk(const OscArgs &args, qint64 awaitedIndex);
// [status].
Verdict judgeEnd(const OscArgs &args);
// "/firmware/error" and "/error": the first argument as text, or "Firmware error".
QString deviceErrorMessage(const OscArgs &args);
// Why a step failed that was sent kSendsPerStep times, each waiting this long, without an answer.
QString unacknowledgedText(std::chrono::milliseconds waitedPerSend);

} // namespace firmware_acks

/*
 * Turns the device's firmware acknowledgements into a Verdict of ignore, accept or refuse for the
 * wait they answer. Each judge first checks that the leading arguments it reads are numbers
 * through allNumbers and ackNumber, then stands in kMissingNumber for an argument that is absent.
 * Begin and end refuse malformed arguments; a chunk acknowledgement ignores them, leaving the
 * chunk wait to run into its time-out. Also builds the user-facing text for device errors and
 * unanswered steps.
 */
#include "firmware_acks.h"

#include "firmware/firmware_protocol.h"

#include <algorithm>
#include <cmath>

namespace firmware_acks {

namespace {

Verdict accept(std::optional<qint64> chunkBytes = std::nullopt)
{
    return {Verdict::Kind::accept, {}, chunkBytes};
}

Verdict refuse(QString reason)
{
    return {Verdict::Kind::refuse, std::move(reason), std::nullopt};
}

bool allNumbers(const OscArgs &args)
{
    // An empty list counts as all numbers; absent arguments are handled by the callers through
    // kMissingNumber.
    return std::all_of(args.begin(), args.end(), [](const OscValue &v) { return ackNumber(v).has_value(); });
}

} // namespace

std::optional<qint64> ackNumber(const OscValue &value)
{
    if (value.isInt())
        return value.toInt();
    // NaN and infinities give nothing. Finite floats are clamped and truncated towards zero: 3.9
    // gives 3, -3.9 gives -3, and 1e12 gives 2147483647.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    // Clamped first: converting an out-of-range float to an integer is undefined.
    return qint64(std::clamp(value.toDouble(), -2147483648.0, 2147483647.0));
}

Verdict judgeBegin(const OscArgs &args)
{
    // Only the first two arguments must be numbers; anything after them is not examined.
    if (!allNumbers(args.mid(0, 2)))
        return refuse(QStringLiteral("Bad ack_begin args: ") + oscArgsListText(args));
    // An empty acknowledgement gets status -1, so it is refused as "Begin failed (status=-1)".
    const qint64 status = args.isEmpty() ? kMissingNumber : *ackNumber(args[0]);
    if (status != kStatusAccepted)
        return refuse(QStringLiteral("Begin failed (status=%1)").arg(status));
    // A status alone grants no size, so the caller keeps the chunk size it already has.
    if (args.size() < 2)
        return accept();
    // Safe to dereference: allNumbers has already checked args[1].
    const qint64 granted = *ackNumber(args[1]);
    if (granted <= 0)
        return refuse(QStringLiteral("Invalid chunk size granted (%1)").arg(granted));
    if (granted > firmware_protocol::kMaxChunkBytes)
        return refuse(QStringLiteral("Invalid chunk size granted (%1): a chunk must fit one datagram (at most %2 bytes)")
                          .arg(granted)
                          .arg(firmware_protocol::kMaxChunkBytes));
    return accept(granted);
}

Verdict judgeChunk(const OscArgs &args, qint64 awaitedIndex)
{
    if (!allNumbers(args.mid(0, 2)))
        return {}; // malformed: the wait runs into its time-out
    // Without arguments the index is -1, which never matches an awaited index of 0 or more, so the
    // acknowledgement is ignored.
    const qint64 index = args.isEmpty() ? kMissingNumber : *ackNumber(args[0]);
    if (index != awaitedIndex)
        return {}; // a stale or stray acknowledgement
    // The right index but no status gives -1, and the chunk is refused rather than ignored.
    const qint64 status = args.size() < 2 ? kMissingNumber : *ackNumber(args[1]);
    if (status != kStatusAccepted)
        return refuse(QStringLiteral("Chunk %1 failed (status=%2)").arg(index).arg(status));
    return accept();
}

Verdict judgeEnd(const OscArgs &args)
{
    if (!allNumbers(args.mid(0, 1)))
        return refuse(QStringLiteral("Bad ack_end args: ") + oscArgsListText(args));
    const qint64 status = args.isEmpty() ? kMissingNumber : *ackNumber(args[0]);
    if (status != kStatusAccepted)
        return refuse(QStringLiteral("End failed (status=%1)").arg(status));
    return accept();
}

QString deviceErrorMessage(const OscArgs &args)
{
    // The first argument is turned into text whatever its kind.
    return args.isEmpty() ? QStringLiteral("Firmware error") : args[0].text();
}

QString unacknowledgedText(std::chrono::milliseconds waitedPerSend)
{
    // With 2000 ms this reads "no acknowledgement within 2000 ms, sent 3 times".
    return QStringLiteral("no acknowledgement within %1 ms, sent %2 times")
        .arg(waitedPerSend.count())
        .arg(firmware_protocol::kSendsPerStep);
}

} // namespace firmware_acks

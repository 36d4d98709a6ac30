/*
 * Checks each chunk's header, drops late chunks of older reports, and fills one slot per chunk
 * index in a buffer tied to one sequence and count. A chunk with another sequence or count starts
 * a new buffer. Once every slot holds text, the slots are joined in index order into the report.
 */
#include "diagnostics_reassembly.h"

#include "diagnostics_protocol.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace diagnostics_protocol;

// A header number as an integer: ints as they are, floats truncated (held to a range that cannot
// overflow), anything else -1.
qint64 headerNumber(const OscValue &value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::isnan(d))
            return -1;
        // Clamping keeps the conversion to qint64 defined for huge or infinite floats. Such values
        // then fail the count and index checks.
        constexpr double kLimit = 9007199254740992.0; // 2^53: every integer up to it is exact
        return qint64(std::clamp(d, -kLimit, kLimit));
    }
    return -1;
}

// A blob's bytes, else the argument's text, without zero bytes; one character per byte.
QString chunkText(const OscValue &value)
{
    QString text;
    if (const QByteArray *bytes = value.bytesIf())
        text = QString::fromLatin1(*bytes);
    else
        text = value.text();
    text.remove(QChar(0));
    return text;
}

} // namespace

std::optional<DiagnosticsReassembly::Chunk> DiagnosticsReassembly::_chunkFrom(const OscArgs &args)
{
    if (args.size() < kShellInfoMinArgs)
        return std::nullopt;
    Chunk chunk{headerNumber(args[0]), headerNumber(args[1]), headerNumber(args[2]), {}};
    // These bounds keep the slot index below in range and the buffer at most kMaxChunkCount slots.
    if (chunk.count <= 0 || chunk.count > kMaxChunkCount || chunk.index < 0 || chunk.index >= chunk.count)
        return std::nullopt;
    chunk.text = chunkText(args[3]);
    return chunk;
}

bool DiagnosticsReassembly::_isLate(qint64 sequence) const
{
    // With _sequence at 20, sequences 5..19 are late, while 4 or 21 start a new buffer. With no
    // buffer (-1), behind is below 1 for any non-negative sequence.
    const qint64 behind = _sequence - sequence;
    return behind >= 1 && behind <= kLateSequenceWindow;
}

void DiagnosticsReassembly::_startBuffer(qint64 sequence, qint64 count)
{
    _sequence = sequence;
    _slots.assign(size_t(count), std::nullopt);
    _filled = 0;
    _bufferedChars = 0;
}

bool DiagnosticsReassembly::accept(const OscArgs &args)
{
    std::optional<Chunk> chunk = _chunkFrom(args);
    if (!chunk || _isLate(chunk->sequence))
        return false;
    if (chunk->sequence != _sequence || _slots.empty() || chunk->count != qint64(_slots.size()))
        _startBuffer(chunk->sequence, chunk->count);

    std::optional<QString> &slot = _slots[size_t(chunk->index)];
    // A repeated chunk replaces its slot, so only the change in size counts against the limit, and
    // _filled counts that slot once.
    const qint64 replaced = slot ? slot->size() : 0;
    if (_bufferedChars - replaced + chunk->text.size() > kMaxReportChars)
        return false;
    _bufferedChars += chunk->text.size() - replaced;
    if (!slot)
        ++_filled;
    slot = std::move(chunk->text);
    if (_filled < qint64(_slots.size()))
        return false;

    QString report;
    report.reserve(qsizetype(_bufferedChars));
    for (const std::optional<QString> &part : _slots)
        report += *part;
    _report = std::move(report);
    return true;
}

void DiagnosticsReassembly::clearBuffer()
{
    _sequence = -1;
    _slots.clear();
    _filled = 0;
    _bufferedChars = 0;
}

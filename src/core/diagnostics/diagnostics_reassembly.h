#pragma once
// Puts the device's diagnostics report back together from its numbered chunks, which may arrive in
// any order, twice, late, or belonging to an older report. The last complete report stays until a
// newer one is complete.

#include "link/osc_value.h"

#include <QString>

#include <optional>
#include <vector>

class DiagnosticsReassembly {
public:
    // One received "/device/shell_info" message. True when it completed the report (again: a
    // repeated chunk of a complete report replaces its part and completes it once more).
    bool accept(const OscArgs &args);
    // Forgets the chunks collected so far; the last complete report stays.
    void clearBuffer();

    // The last complete report, one character per byte the device sent; empty until one is complete.
    const QString &report() const { return _report; }
    // The sequence being collected, -1 when none.
    qint64 collectingSequence() const { return _sequence; }
    // The slots of the report being collected (0: none) and the characters they hold: never more
    // than the protocol's limits, whatever the device sends.
    qsizetype slotCount() const { return qsizetype(_slots.size()); }
    qint64 bufferedChars() const { return _bufferedChars; }

private:
    struct Chunk {
        qint64 sequence;
        qint64 index;
        qint64 count;
        QString text;
    };
    static std::optional<Chunk> _chunkFrom(const OscArgs &args);
    bool _isLate(qint64 sequence) const;
    void _startBuffer(qint64 sequence, qint64 count);

    QString _report;
    qint64 _sequence = -1;
    std::vector<std::optional<QString>> _slots; // empty: no buffer
    qint64 _filled = 0;
    qint64 _bufferedChars = 0;
};

// libFuzzer entry: every input is a run of "/device/shell_info" chunks as a device might send them.
// Each record is a kind byte, three 32-bit header numbers, a 16-bit length and that many chunk
// bytes; the kind byte's bits make a header a float or a string, or drop an argument. The buffer
// stays within the protocol's limits, a complete report only ever grows from chunks, and the
// report's runs and plain text keep their invariants. A crash or a broken invariant is a finding.

#include "fuzz_check.h"

#include "diagnostics/ansi_text.h"
#include "diagnostics/diagnostics_protocol.h"
#include "diagnostics/diagnostics_reassembly.h"

#include <cstring>

using fuzz::require;

namespace {

qint32 readInt(QByteArrayView bytes, qsizetype at)
{
    quint32 v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return qint32(v);
}

OscValue header(qint32 value, int kind)
{
    switch (kind & 3) {
    case 1: return double(value) / 7.0;
    case 2: return QString::number(value);
    default: return value;
    }
}

void checkText(const QString &text)
{
    qsizetype total = 0;
    for (const AnsiRun &run : ansi::parseRuns(text)) {
        require(!run.text.isEmpty() && !run.text.contains(u'\r'));
        require(!run.style.colour || (run.style.colour->index >= 0 && run.style.colour->index < 8));
        total += run.text.size();
    }
    require(total <= text.size());
    const QString plain = ansi::plainText(text);
    require(plain.size() <= text.size() && !plain.contains(u'\r'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes = fuzz::bytes(data, size);
    checkText(QString::fromLatin1(bytes));

    DiagnosticsReassembly reassembly;
    constexpr qsizetype kHead = 1 + 12 + 2;
    for (qsizetype at = 0; at + kHead <= bytes.size();) {
        const int kind = quint8(bytes[at]);
        const quint16 length = quint16(quint8(bytes[at + 13]) | quint8(bytes[at + 14]) << 8);
        const qsizetype available = std::min<qsizetype>(length, bytes.size() - at - kHead);
        OscArgs args{header(readInt(bytes, at + 1), kind), header(readInt(bytes, at + 5), kind >> 2),
                     header(readInt(bytes, at + 9), kind >> 4), bytes.sliced(at + kHead, available).toByteArray()};
        if (kind & 0x40)
            args.removeLast();
        at += kHead + available;

        if (reassembly.accept(args))
            checkText(reassembly.report());
        require(reassembly.slotCount() <= diagnostics_protocol::kMaxChunkCount);
        require(reassembly.bufferedChars() <= diagnostics_protocol::kMaxReportChars);
        require(reassembly.report().size() <= diagnostics_protocol::kMaxReportChars);
    }
    return 0;
}

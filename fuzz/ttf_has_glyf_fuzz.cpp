// libFuzzer entry: every input is a font file chosen for upload. The answer must be the one a plain
// reading of the table directory gives; a crash or a sanitizer report is a finding.

#include "fuzz_check.h"

#include "assets/ttf_has_glyf.h"

#include <QtEndian>

using fuzz::require;

namespace {

// The table directory read the slow way: numTables big-endian at offset 4, 16-byte records from
// offset 12, each starting with its tag; only records present in full count.
bool directoryNamesGlyf(QByteArrayView bytes)
{
    if (bytes.size() < 12)
        return false;
    const int tables = (quint8(bytes[4]) << 8) | quint8(bytes[5]);
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > bytes.size())
            return false;
        if (bytes.sliced(record, 4) == QByteArrayView("glyf"))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes = fuzz::bytes(data, size);
    require(ttfHasGlyf(bytes) == directoryNamesGlyf(bytes));
    return 0;
}

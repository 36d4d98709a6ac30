// libFuzzer entry: every input is the font blob as read back from the device. FontBlobError is the
// answer to a table that does not fit; a crash, a sanitizer report, a hang or a broken invariant is
// a finding. A table that parses names only files inside the blob.

#include "fuzz_check.h"

#include "assets/flash_map.h"
#include "assets/font_blob.h"

#include <algorithm>

using fuzz::require;

namespace {

// The stored field as nameField would write the name read from it: cut at the first zero byte.
QByteArray canonicalField(QByteArrayView field)
{
    const qsizetype end = field.indexOf('\0');
    const QByteArrayView kept = end < 0 ? field : field.first(end);
    QByteArray out(font_blob::kNameBytes, '\0');
    std::copy(kept.begin(), kept.end(), out.begin());
    return out;
}

void checkName(const QString &name, QByteArrayView field)
{
    require(name.size() <= font_blob::kNameBytes && !name.contains(QChar(0)));
    require(font_blob::nameField(name) == canonicalField(field));
}

void checkTotal(QByteArrayView blob)
{
    const auto total = font_blob::trustedTotal(blob);
    if (!total)
        return;
    require(blob.size() >= font_blob::kHeaderBytes && blob.startsWith("DVTF"));
    require(*total >= font_blob::kHeaderBytes && *total <= flash_map::kFontBlobMaxBytes);
}

void checkEntries(QByteArrayView blob)
{
    QList<font_blob::Entry> table;
    try {
        table = font_blob::entries(blob);
    } catch (const FontBlobError &) {
        return;
    }
    require(font_blob::kHeaderBytes + table.size() * font_blob::kEntryBytes <= blob.size());
    for (qsizetype i = 0; i < table.size(); ++i) {
        const font_blob::Entry &e = table[i];
        require(e.offset >= 0 && e.length >= 0 && e.offset + e.length <= blob.size());
        const qint64 at = font_blob::kHeaderBytes + i * font_blob::kEntryBytes;
        checkName(e.family, blob.sliced(at, font_blob::kNameBytes));
        checkName(e.variant, blob.sliced(at + font_blob::kVariantOffset, font_blob::kNameBytes));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView blob = fuzz::bytes(data, size);
    checkTotal(blob);
    checkEntries(blob);
    return 0;
}

/*
 * Reads and writes the font blob's header and table fields, checking every count, offset and
 * length against the bytes at hand or the font region's bound before using it.
 */
#include "font_blob.h"

#include "flash_map.h"

#include <QtEndian>

namespace font_blob {

namespace {

quint32 u32At(QByteArrayView bytes, qint64 offset) { return qFromLittleEndian<quint32>(bytes.data() + offset); }

QString nameAt(QByteArrayView bytes, qint64 offset)
{
    // A fixed 16-byte field: bytes after the first NUL are dropped, and a field with no NUL yields
    // all 16 characters.
    const QByteArrayView field = bytes.sliced(offset, kNameBytes);
    const qsizetype end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.first(end));
}

} // namespace

std::optional<qint64> trustedTotal(QByteArrayView header)
{
    if (header.size() < kHeaderBytes || !header.startsWith("DVTF") || header[4] != kVersion)
        return std::nullopt;
    const qint64 total = u32At(header, kTotalOffset);
    // The 32-bit total is compared as qint64, so a large value cannot wrap; 0x500000, for example,
    // exceeds the 4 MiB bound and is refused.
    if (total < kHeaderBytes || total > flash_map::kFontBlobMaxBytes)
        return std::nullopt;
    // A table that does not fit the total it came with: the blob is garbage, not worth reading.
    const qint64 count = qFromLittleEndian<quint16>(header.data() + kCountOffset);
    // The count is at most 65535, so the table size cannot overflow; 3 fonts, for example, need 16
    // + 3 × 40 = 136 bytes.
    if (kHeaderBytes + count * kEntryBytes > total)
        return std::nullopt;
    return total;
}

QList<Entry> entries(QByteArrayView blob)
{
    if (blob.size() < kHeaderBytes)
        throw FontBlobError(QStringLiteral("font blob too short: %1 bytes").arg(blob.size()));
    const qint64 count = qFromLittleEndian<quint16>(blob.data() + kCountOffset);
    if (kHeaderBytes + count * kEntryBytes > blob.size())
        throw FontBlobError(QStringLiteral("font table of %1 fonts runs past the blob (%2 bytes)").arg(count).arg(blob.size()));
    QList<Entry> table;
    table.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = kHeaderBytes + i * kEntryBytes;
        Entry e{nameAt(blob, at), nameAt(blob, at + kVariantOffset), u32At(blob, at + kFileOffsetOffset),
                u32At(blob, at + kFileLengthOffset)};
        // Offset and length are each below 2^32, so their sum fits qint64; a file that ends
        // exactly at the blob's end is accepted.
        if (e.offset + e.length > blob.size())
            throw FontBlobError(QStringLiteral("font %1 lies outside the blob (%2 + %3 > %4 bytes)")
                                    .arg(i).arg(e.offset).arg(e.length).arg(blob.size()));
        table.append(std::move(e));
    }
    return table;
}

QByteArray nameField(const QString &name)
{
    QByteArray field(kNameBytes, '\0');
    const qsizetype n = std::min<qsizetype>(name.size(), kNameBytes);
    for (qsizetype i = 0; i < n; ++i)
        field[i] = char(name[i].unicode() & 0xFF);
    return field;
}

} // namespace font_blob

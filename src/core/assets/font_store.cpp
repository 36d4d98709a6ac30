/*
 * Fetches, builds and pushes the whole font blob. fetchBlob reads the 16-byte header first and
 * reads the rest only when trustedTotal accepts it. appendFont and rebuild produce a complete new
 * blob from a fetched one, fix every table offset, and refuse a result that would outgrow the font
 * region. push writes the blob back at the region's start.
 */
#include "font_store.h"

#include "flash_map.h"
#include "font_blob.h"
#include "nor_client.h"

#include <QtEndian>

using namespace font_blob;

namespace {

void putU16(QByteArray &bytes, qint64 offset, quint16 v) { qToLittleEndian(v, bytes.data() + offset); }
void putU32(QByteArray &bytes, qint64 offset, quint32 v) { qToLittleEndian(v, bytes.data() + offset); }

// Bytes needed to reach the next multiple of 4: a length of 10 gives 2, and 12 gives 0.
qint64 paddingTo4(qint64 length) { return (4 - length % 4) % 4; }

void checkTrusted(qint64 total)
{
    if (total > flash_map::kFontBlobMaxBytes)
        throw FontBlobError(QStringLiteral("font store full: the blob would take %1 bytes, the device holds %2")
                                .arg(total).arg(flash_map::kFontBlobMaxBytes));
}

} // namespace

QCoro::Task<std::optional<QByteArray>> FontStore::fetchBlob()
{
    const QByteArray header = co_await _nor.read(flash_map::kFontBlobStart, kHeaderBytes);
    const std::optional<qint64> total = trustedTotal(header);
    if (!total)
        co_return std::nullopt;
    QByteArray blob = co_await _nor.read(flash_map::kFontBlobStart, *total);
    // A read that returns fewer bytes than the header claimed is treated as unreadable.
    if (blob.size() < *total)
        co_return std::nullopt;
    co_return blob;
}

QCoro::Task<> FontStore::push(QByteArray blob, std::function<void(double)> onProgress)
{
    co_await _nor.writeBlob(flash_map::kFontBlobStart, std::move(blob), std::move(onProgress));
}

QByteArray FontStore::appendFont(QByteArrayView blob, const QString &family, const QString &variant, QByteArrayView file)
{
    if (blob.size() < kHeaderBytes)
        throw FontBlobError(QStringLiteral("font blob too short: %1 bytes").arg(blob.size()));
    const qint64 n = qFromLittleEndian<quint16>(blob.data() + kCountOffset);
    const qint64 tableEnd = kHeaderBytes + n * kEntryBytes;
    if (tableEnd > blob.size())
        throw FontBlobError(QStringLiteral("font table of %1 fonts runs past the blob (%2 bytes)").arg(n).arg(blob.size()));
    // The count is a 16-bit field, so 65535 fonts cannot take one more.
    if (n == 0xFFFF)
        throw FontBlobError(QStringLiteral("font table full"));
    const QByteArrayView data = blob.sliced(tableEnd);
    const qint64 padding = paddingTo4(data.size());
    const qint64 newTableEnd = tableEnd + kEntryBytes;
    // With one font and 100 data bytes, for example, the table ends at 56 and then at 96, the
    // padding is 0, and the new file starts at 196.
    const qint64 fileOffset = newTableEnd + data.size() + padding;
    const qint64 total = fileOffset + file.size();
    checkTrusted(total);

    QByteArray out;
    out.reserve(total);
    out.append(blob.first(kHeaderBytes));
    putU16(out, kCountOffset, quint16(n + 1));
    putU32(out, kTotalOffset, quint32(total));
    for (qint64 i = 0; i < n; ++i) {
        const qint64 at = out.size();
        out.append(blob.sliced(kHeaderBytes + i * kEntryBytes, kEntryBytes));
        // Every existing file moves 40 bytes later because the table grows by one entry, so each
        // stored offset gains kEntryBytes.
        putU32(out, at + kFileOffsetOffset, qFromLittleEndian<quint32>(out.constData() + at + kFileOffsetOffset) + kEntryBytes);
    }
    out.append(nameField(family)).append(nameField(variant));
    // Eight zero bytes reserve the new entry's offset and length fields, which are filled in just
    // below.
    out.append(8, '\0');
    putU32(out, newTableEnd - 8, quint32(fileOffset));
    putU32(out, newTableEnd - 4, quint32(file.size()));
    out.append(data).append(padding, '\0').append(file);
    return out;
}

QByteArray FontStore::rebuild(QByteArrayView blob, const Rebuild &options)
{
    const QList<Entry> fonts = entries(blob);
    QList<qint64> kept;
    for (qint64 i = 0; i < fonts.size(); ++i) {
        if (i != options.skip)
            kept.append(i);
    }
    const qint64 k = kept.size();
    QByteArray table;
    QByteArray data;
    const qint64 dataStart = kHeaderBytes + k * kEntryBytes;
    for (qint64 i : kept) {
        QByteArray entry = blob.sliced(kHeaderBytes + i * kEntryBytes, kEntryBytes).toByteArray();
        // The first 32 bytes hold family and variant; the rest of the entry is kept, and its
        // offset is rewritten for the packed layout.
        if (i == options.rename)
            entry.replace(0, 2 * kNameBytes, nameField(options.family) + nameField(options.variant));
        putU32(entry, kFileOffsetOffset, quint32(dataStart + data.size()));
        data.append(blob.sliced(fonts[i].offset, fonts[i].length));
        // Padding after every file, the last included, keeps the next file 4-byte aligned and is
        // counted in the total.
        data.append(paddingTo4(data.size()), '\0');
        table.append(entry);
    }
    QByteArray out = blob.first(kHeaderBytes).toByteArray();
    putU16(out, kCountOffset, quint16(k));
    putU32(out, kTotalOffset, quint32(dataStart + data.size()));
    // Checked after building, so an oversized result throws before anything is written.
    checkTrusted(dataStart + data.size());
    return out + table + data;
}

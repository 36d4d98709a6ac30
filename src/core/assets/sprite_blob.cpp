/*
 * Writes and reads the sprite blob. build checks every sprite and the total size, then emits the
 * header, the table and the pixel data, with absolute addresses assigned in table order. parse
 * checks the header, then for each entry validates its address range, charges its length to a
 * DataBudget and copies its data out of the given bytes. The same parseHeader, parseEntry and
 * DataBudget steps serve readers that fetch the blob in pieces.
 */
#include "sprite_blob.h"

#include "support/delvo_error.h"

#include <QtEndian>

namespace sprite_blob {

namespace {

constexpr char kMagic[] = "SPRT";
constexpr qint64 kVersionOffset = 4; // a 16-bit version; readers check only its low byte
constexpr char kVersion = 1;
constexpr qint64 kCountOffset = 6;
constexpr qint64 kNameBytes = sprite_format::kMaxNameChars;

void appendU16(QByteArray &out, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}

void appendU32(QByteArray &out, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

// The low 8 bits of each of the first 16 UTF-16 code units, zero-filled.
QByteArray nameField(const QString &name)
{
    // Names longer than 16 code units are cut; shorter ones end in zero bytes, which parseEntry
    // uses as the terminator.
    QByteArray field(kNameBytes, '\0');
    for (qsizetype i = 0; i < name.size() && i < kNameBytes; ++i)
        field[i] = char(name[i].unicode() & 0xFF);
    return field;
}

QString hex(qint64 v) { return QStringLiteral("0x") + QString::number(v, 16); }

} // namespace

std::optional<int> parseHeader(QByteArrayView header)
{
    // A short header, other magic or other version byte yields nothing rather than an error; only
    // a count too large for the region throws.
    if (header.size() < kHeaderBytes || header.first(4) != QByteArrayView(kMagic, 4) || header[kVersionOffset] != kVersion)
        return std::nullopt;
    const int count = qFromLittleEndian<quint16>(header.data() + kCountOffset);
    if (count > kMaxCount)
        throw DelvoError(QStringLiteral("sprite table of %1 entries does not fit the sprite region").arg(count));
    return count;
}

TableEntry parseEntry(QByteArrayView entry, int index, int count)
{
    if (entry.size() < kEntryBytes)
        throw DelvoError(QStringLiteral("sprite %1: table entry of %2 bytes").arg(index).arg(entry.size()));
    TableEntry e;
    const QByteArrayView name = entry.first(kNameBytes);
    // A name filling all 16 bytes has no terminator and is used whole.
    const qsizetype end = name.indexOf('\0');
    e.name = QString::fromLatin1(end < 0 ? name : name.first(end));
    e.width = qFromLittleEndian<quint16>(entry.data() + kWidthOffset);
    e.height = qFromLittleEndian<quint16>(entry.data() + kHeightOffset);
    e.dataAddress = qFromLittleEndian<quint32>(entry.data() + kDataAddressOffset);
    e.dataLength = qFromLittleEndian<quint32>(entry.data() + kDataLengthOffset);
    e.palette = entry.sliced(kPaletteOffset, sprite_format::kPaletteBytes).toByteArray();

    const qint64 tableEnd = entryAddress(count);
    // dataAddress is checked against the region end before it is subtracted, so the room left is
    // never negative, and the length is compared with that room rather than added to the address.
    // A zero-length entry exactly at the region end passes.
    if (e.dataAddress < tableEnd || e.dataAddress > kRegionEnd || e.dataLength > kRegionEnd - e.dataAddress)
        throw DelvoError(QStringLiteral("sprite %1 claims %2 bytes at %3, outside the sprite region (%4 to %5)")
                             .arg(index)
                             .arg(e.dataLength)
                             .arg(hex(e.dataAddress), hex(tableEnd), hex(kRegionEnd)));
    return e;
}

void DataBudget::take(const TableEntry &entry, int index)
{
    _claimed += entry.dataLength; // each length is already within the region: no overflow
    if (_claimed > _room)
        throw DelvoError(QStringLiteral("sprite table claims %1 bytes of pixel data by sprite %2; the sprite region holds %3 after the table")
                             .arg(_claimed)
                             .arg(index)
                             .arg(_room));
}

QByteArray build(const QList<SpriteAsset> &sprites)
{
    if (sprites.size() > kMaxCount)
        throw DelvoError(QStringLiteral("too many sprites: %1").arg(sprites.size()));
    // Header plus table take 12 + 96 bytes per sprite, so with 2 sprites the pixel data begins 204
    // bytes into the blob.
    qint64 total = entryAddress(sprites.size()) - kStart;
    for (const SpriteAsset &s : sprites) {
        if (s.palette().size() < sprite_format::kPaletteBytes)
            throw DelvoError(QStringLiteral("sprite %1: palette of %2 bytes").arg(s.name()).arg(s.palette().size()));
        if (s.width() < 0 || s.width() > sprite_format::kMaxDimension || s.height() < 0 ||
            s.height() > sprite_format::kMaxDimension)
            throw DelvoError(QStringLiteral("sprite %1: bad size %2 x %3").arg(s.name()).arg(s.width()).arg(s.height()));
        total += s.data().size();
    }
    if (total > kRegionBytes)
        throw DelvoError(QStringLiteral("sprites too large: %1 bytes, the sprite region holds %2").arg(total).arg(kRegionBytes));

    QByteArray blob;
    blob.reserve(total);
    blob.append(kMagic, 4);
    appendU16(blob, quint16(kVersion));
    appendU16(blob, quint16(sprites.size()));
    appendU32(blob, 0);
    // Pixel data starts right after the table: with 2 sprites of 100 and 50 bytes, their addresses
    // are kStart + 204 and kStart + 304.
    qint64 dataAddress = entryAddress(sprites.size());
    for (const SpriteAsset &s : sprites) {
        blob.append(nameField(s.name()));
        appendU16(blob, quint16(s.width()));
        appendU16(blob, quint16(s.height()));
        appendU32(blob, quint32(dataAddress));
        appendU32(blob, quint32(s.data().size()));
        // Only the first 64 palette bytes are written, so each entry stays 96 bytes: 16 + 2 + 2 +
        // 4 + 4 + 64 + 4.
        blob.append(s.palette().first(sprite_format::kPaletteBytes));
        appendU32(blob, 0);
        dataAddress += s.data().size();
    }
    // Appended in the same order the addresses were assigned.
    for (const SpriteAsset &s : sprites)
        blob.append(s.data());
    return blob;
}

std::optional<QList<SpriteAsset>> parse(QByteArrayView blob)
{
    const auto count = parseHeader(blob);
    if (!count)
        return std::nullopt;
    QList<SpriteAsset> sprites;
    sprites.reserve(*count);
    DataBudget budget(*count);
    for (int i = 0; i < *count; ++i) {
        // Table addresses are absolute flash addresses; subtracting kStart turns them into offsets
        // in this in-memory copy.
        const qint64 at = entryAddress(i) - kStart;
        // An entry beyond the given bytes becomes an empty view, which parseEntry rejects as
        // short.
        const TableEntry e = parseEntry(at < blob.size() ? blob.sliced(at) : QByteArrayView(), i, *count);
        budget.take(e, i);
        const qint64 dataAt = e.dataAddress - kStart;
        // parseEntry already placed dataAt after the table; this checks that the data is actually
        // present in the bytes given.
        if (dataAt + e.dataLength > blob.size())
            throw DelvoError(QStringLiteral("sprite %1: data runs past the end of the blob").arg(i));
        sprites.append(SpriteAsset(e.name, e.width, e.height, e.palette, blob.sliced(dataAt, e.dataLength).toByteArray()));
    }
    return sprites;
}

} // namespace sprite_blob

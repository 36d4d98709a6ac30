#pragma once
// Bounds-checked reads of the little-endian fields and fixed-width names of the flash blobs. A
// read past the end of the view gives 0 or an empty name, so a parser checks sizes once, up front,
// and garbage can at worst read as zeros.

#include <QByteArrayView>
#include <QString>
#include <QtEndian>

namespace blob_fields {

inline quint16 u16(QByteArrayView bytes, qint64 offset)
{
    if (offset < 0 || offset > bytes.size() - 2)
        return 0;
    return qFromLittleEndian<quint16>(bytes.data() + offset);
}

inline quint32 u32(QByteArrayView bytes, qint64 offset)
{
    if (offset < 0 || offset > bytes.size() - 4)
        return 0;
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

inline bool hasTag(QByteArrayView bytes, qint64 offset, const char (&tag)[5])
{
    return offset >= 0 && offset <= bytes.size() - 4 && bytes.sliced(offset, 4) == QByteArrayView(tag, 4);
}

// A name stored as one byte per character, ended by the first zero byte or by the field's end.
inline QString name(QByteArrayView bytes, qint64 offset, qint64 fieldBytes)
{
    if (offset < 0 || offset > bytes.size() - fieldBytes)
        return {};
    const QByteArrayView field = bytes.sliced(offset, fieldBytes);
    const qsizetype end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.first(end));
}

} // namespace blob_fields

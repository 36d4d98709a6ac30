#pragma once
// Font blobs built byte by byte, independently of the code under test, so layout faults show.

#include <QByteArray>
#include <QList>
#include <QtEndian>

namespace font_fixture {

struct Font {
    QByteArray family;
    QByteArray variant;
    QByteArray file;
};

inline QByteArray field(const QByteArray &text) { return text.left(16).leftJustified(16, '\0'); }

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline quint32 u32At(const QByteArray &b, qsizetype offset) { return qFromLittleEndian<quint32>(b.constData() + offset); }
inline quint16 u16At(const QByteArray &b, qsizetype offset) { return qFromLittleEndian<quint16>(b.constData() + offset); }

// Files back to back, each padded to 4 bytes unless pad is false (then only the table is exact).
// Header bytes 5 and 8-11 hold marks the code must carry over unchanged.
inline QByteArray blob(const QList<Font> &fonts, bool pad = true)
{
    const qsizetype tableEnd = 16 + 40 * fonts.size();
    QByteArray table;
    QByteArray files;
    for (const Font &f : fonts) {
        table += field(f.family) + field(f.variant) + le32(quint32(tableEnd + files.size())) + le32(quint32(f.file.size()));
        files += f.file;
        if (pad)
            files.append((4 - files.size() % 4) % 4, '\0');
    }
    QByteArray header("DVTF\x01\x5A", 6);
    header += char(fonts.size() & 0xFF) + QByteArray(1, char(fonts.size() >> 8)) + QByteArray("keep") +
              le32(quint32(tableEnd + files.size()));
    return header + table + files;
}

inline QByteArray filled(qsizetype n, char c) { return QByteArray(n, c); }

// The smallest file with a TrueType table directory naming "glyf".
inline QByteArray ttfWithGlyf(qsizetype size = 64)
{
    QByteArray f(size, '\0');
    f[5] = 1; // one table
    f.replace(12, 4, "glyf");
    return f;
}

} // namespace font_fixture

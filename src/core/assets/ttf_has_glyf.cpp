#include "ttf_has_glyf.h"

#include <QtEndian>

namespace {

constexpr qint64 kTableCountOffset = 4;
constexpr qint64 kDirectoryStart = 12;
constexpr qint64 kDirectoryEntryBytes = 16;

} // namespace

bool ttfHasGlyf(QByteArrayView bytes)
{
    if (bytes.size() < kDirectoryStart)
        return false;
    const qint64 tables = qFromBigEndian<quint16>(bytes.data() + kTableCountOffset);
    // An entry is looked at only when the whole of it is there (its 16 bytes end at 16 i + 28).
    for (qint64 i = 0; i < tables && bytes.size() >= kDirectoryEntryBytes * i + 28; ++i) {
        if (bytes.sliced(kDirectoryStart + kDirectoryEntryBytes * i, 4) == QByteArrayView("glyf"))
            return true;
    }
    return false;
}

#pragma once
// The font blob at the start of the flash: a 16-byte header ("DVTF", version 1, count, total
// length), a 40-byte table entry per font, then the TrueType files, each on a 4-byte boundary.
// All fields little-endian. Parsing is bounded: garbage yields nothing or an error, never a read
// past the bytes at hand.

#include "support/delvo_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace font_blob {

inline constexpr qint64 kHeaderBytes = 16;
inline constexpr qint64 kEntryBytes = 40;
inline constexpr qint64 kNameBytes = 16; // family at 0, variant at 16, one byte per character
inline constexpr char kVersion = 1;
inline constexpr qint64 kCountOffset = 6;
inline constexpr qint64 kTotalOffset = 12;
inline constexpr qint64 kVariantOffset = 16;
inline constexpr qint64 kFileOffsetOffset = 32;
inline constexpr qint64 kFileLengthOffset = 36;

struct Entry {
    QString family;
    QString variant;
    qint64 offset = 0; // of the file from the blob's start
    qint64 length = 0;
};

// The total length a 16-byte header claims, when the header is one the device and we trust:
// magic, version 1, a total between 16 and 4 MiB, and a font table that fits that total.
std::optional<qint64> trustedTotal(QByteArrayView header);

// The table of a blob. Fails with FontBlobError when the table or a file it names runs past the blob.
QList<Entry> entries(QByteArrayView blob);

// A name as the table stores it: the low 8 bits of its first 16 UTF-16 code units, zero-filled.
QByteArray nameField(const QString &name);

} // namespace font_blob

// A font blob whose table does not fit its bytes, or that would grow past what the device trusts.
class FontBlobError : public DelvoError {
public:
    using DelvoError::DelvoError;
};

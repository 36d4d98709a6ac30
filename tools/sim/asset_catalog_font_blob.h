#pragma once
// Reads the font blob at the start of the flash: the fonts the device has loaded, in table order.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

struct FontBlobEntry {
    QString family;
    QString variant;
    qint64 offset = 0; // of the TrueType file from the blob's start, which is its flash address
    qint64 length = 0;
};

struct FontBlob {
    qint64 totalBytes = 0; // as the header says, header included
    QList<FontBlobEntry> fonts;
};

// The blob in region (the flash from the font blob's address on), or nothing when its header is
// not valid: magic "DVTF", version 1, a total length between the header size and 4 MiB that fits
// the region, and a table that fits the total.
std::optional<FontBlob> readFontBlob(QByteArrayView region);

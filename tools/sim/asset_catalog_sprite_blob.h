#pragma once
// Reads the sprite blob at 0x800000: the sprites' names, sizes and where their pixel data lies.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

struct SpriteBlobEntry {
    QString name;
    int width = 0;
    int height = 0;
    qint64 dataAddress = 0; // absolute flash address of the 4-bit pixel data
    qint64 dataLength = 0;
};

struct SpriteBlob {
    qint64 usedBytes = 0; // header, table and every sprite's data, at most the region
    QList<SpriteBlobEntry> sprites;
};

// The blob in region (the flash from the sprite blob's address up to the first preset slot), or
// nothing when its header is not valid: magic "SPRT", version byte 1 and a table that fits the region.
std::optional<SpriteBlob> readSpriteBlob(QByteArrayView region);

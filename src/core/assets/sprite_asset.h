#pragma once
// One sprite as the device stores it: a name, a size, 16 palette entries and 4-bit pixel indices.
// Immutable once built; the store's edits (rename, palette save) make changed copies.

#include <QByteArray>
#include <QString>

namespace sprite_format {

inline constexpr int kPaletteEntries = 16;
inline constexpr int kPaletteEntryBytes = 4; // limited-range R, opacity, limited-range B, limited-range G
inline constexpr int kPaletteBytes = kPaletteEntries * kPaletteEntryBytes;
inline constexpr int kMaxColours = kPaletteEntries - 1; // entry 0 is the transparent one
inline constexpr int kMaxNameChars = 16;
inline constexpr int kMaxDimension = 0xFFFF; // width and height are 16-bit fields
inline constexpr int kWidthMultiple = 32;    // converted sprites are padded to this

// Bytes of one row of pixel indices: two pixels a byte, the even x in the high nibble.
inline constexpr qint64 rowBytes(int width) { return (qint64(width) + 1) / 2; }

// Full-range 8-bit level to the limited video range 16-235 the palette holds, and back.
inline constexpr int limitedRange(int full) { return (full * 219 + 127) / 255 + 16; }
int fullRange(int limited);

} // namespace sprite_format

class SpriteAsset {
public:
    SpriteAsset() = default;
    SpriteAsset(QString name, int width, int height, QByteArray palette, QByteArray data)
        : _name(std::move(name)), _width(width), _height(height), _palette(std::move(palette)), _data(std::move(data))
    {
    }

    const QString &name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    const QByteArray &palette() const { return _palette; } // 64 bytes when built by conversion or read back
    const QByteArray &data() const { return _data; }

    SpriteAsset withName(QString name) const { return {std::move(name), _width, _height, _palette, _data}; }
    SpriteAsset withPalette(QByteArray palette) const { return {_name, _width, _height, std::move(palette), _data}; }

    // The palette index of pixel (x, y); 0 (transparent) outside the image or past the end of the data.
    int indexAt(int x, int y) const;

    bool operator==(const SpriteAsset &) const = default;

private:
    QString _name;
    int _width = 0;
    int _height = 0;
    QByteArray _palette;
    QByteArray _data;
};

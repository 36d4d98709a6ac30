#pragma once
// One sprite's 64-byte palette as the sprite panel shows and edits it: entry k holds limited-range
// R, opacity, limited-range B and limited-range G at bytes 4k..4k+3. Entry 0 is transparent and
// never shown; entries 1..15 are listed from dark to light.

#include "assets/sprite_asset.h"

#include <QByteArray>
#include <QColor>
#include <QList>

#include <optional>

class SpritePalette {
public:
    static constexpr int kFirstShownEntry = 1;
    static constexpr int kLastEntry = sprite_format::kPaletteEntries - 1;

    // The first 64 bytes; nothing when fewer came.
    static std::optional<SpritePalette> fromBytes(const QByteArray &bytes);

    const QByteArray &bytes() const { return _bytes; }

    // Full-range colour of an entry (black outside 0..15).
    QColor colour(int entry) const;
    int opacity(int entry) const;

    // Writes the colour in limited range, keeping the entry's opacity. Entries outside 0..15 are ignored.
    void setColour(int entry, const QColor &colour);
    // Clamped to 0..255.
    void setOpacity(int entry, int opacity);

    // Entries 1..15 by luma (0.299 R + 0.587 G + 0.114 B) ascending, equal lumas by chroma
    // (max - min of R, G, B) ascending, then by entry.
    QList<int> shownOrder() const;

    bool operator==(const SpritePalette &) const = default;

private:
    explicit SpritePalette(QByteArray bytes) : _bytes(std::move(bytes)) {}
    static bool _valid(int entry) { return entry >= 0 && entry <= kLastEntry; }
    int _byte(int entry, int offset) const;
    void _setByte(int entry, int offset, int value);

    QByteArray _bytes;
};

// What the copper button of an entry does: it switches cycling of that entry on, or off when it
// was the cycling one. Leaving an entry (off, or on for another) needs the live palette sent again,
// since the device keeps the cycled colours in the palette it shows.
struct CopperChange {
    std::optional<int> copper; // the cycling entry afterwards
    bool on = false;           // what to send for the entry
    bool resendPalette = false;
};
CopperChange toggleCopper(std::optional<int> copper, int entry);

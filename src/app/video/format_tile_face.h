#pragma once
// What a format tile shows and how it is drawn: the format lines in green monospace (a changed line
// flashing yellow first), or "Disconnected", with the tag at the top right and, when the tile has
// them, the connector glyph and the "SYNC" mark at the bottom right.

#include <QColor>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>

class QPainter;

struct FormatTileFace {
    static constexpr qreal kDesignWidth = 151;
    static constexpr qreal kDesignHeight = 100;
    static constexpr int kLineCount = 4;

    QString tag;
    bool connected = true;
    std::array<QString, kLineCount> lines;
    std::array<QColor, kLineCount> lineColours; // invalid: the plain line colour
    std::optional<bool> glyphLit;  // none: no connector glyph
    std::optional<bool> syncValid; // none: no "SYNC" mark
    bool drawWell = true;          // false inside a tile that draws its own well
    qreal topInset = 0;            // room above the lines for a heading the owner places there
};

// Draws face into rect, in the tile's own units scaled by scale.
void paintFormatTile(QPainter &painter, const QRectF &rect, const FormatTileFace &face, qreal scale = 1);

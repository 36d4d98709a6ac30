#pragma once
// The small line icons of the connection screens, drawn as painter paths so they stay crisp at any
// pixel ratio. Each is designed in a 24-unit box and scaled to the box it is painted into.

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

enum class ConnectionGlyph {
    play,        // demo mode
    refresh,     // rescan
    network,     // a hub with two stations: titles of the picker and the guide
    board,       // a circuit board: one device in the picker
    chevron,     // "choose this": end of a picker row
    laptop,      // the Internet Sharing note
    ethernet,    // step 1: the cable plug
    sameNetwork, // step 2: two machines on one line
    autoConnect, // step 3: a link that makes itself
};

namespace connection_glyphs {

void paint(QPainter &painter, ConnectionGlyph glyph, const QRectF &box, const QColor &color);

// An icon that draws the glyph at whatever size and pixel ratio it is asked for; dimmed when disabled.
QIcon icon(ConnectionGlyph glyph, const QColor &color);

} // namespace connection_glyphs

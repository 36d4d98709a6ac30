/*
 * Maps each row action to an icon made by strokeIcon from a drawing function. Each function only
 * traces geometry on a 24 × 24 grid. It relies on the painter as strokeIcon sets it up, and
 * changes no pen or brush of its own. The same functions serve every colour, since the colour is
 * handed to strokeIcon rather than to the drawings.
 */
#include "asset_action_icons.h"

#include "controls/widgets/stroke_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Drawn on a 24 x 24 grid scaled into the requested box.
void drawLoad(QPainter &p)
{
    // Onto the device: a play mark, the row's "apply" gesture.
    QPainterPath play;
    // A closed triangle pointing right, its tip at 18.5 on the centre line y = 12.
    play.moveTo(8, 5.5);
    play.lineTo(18.5, 12);
    play.lineTo(8, 18.5);
    play.closeSubpath();
    p.drawPath(play);
}

void drawRename(QPainter &p)
{
    QPainterPath pencil;
    // The body runs from the tip at the lower left to the square end at the upper right.
    pencil.moveTo(5, 19);
    pencil.lineTo(5.8, 15.2);
    pencil.lineTo(15.6, 5.4);
    pencil.lineTo(18.6, 8.4);
    pencil.lineTo(8.8, 18.2);
    pencil.closeSubpath();
    p.drawPath(pencil);
    // A band across the body, near its upper end.
    p.drawLine(QPointF(13.4, 7.6), QPointF(16.4, 10.6));
}

void drawDownload(QPainter &p)
{
    // The shaft, then the arrowhead ending at its foot, then the open tray below.
    p.drawLine(QPointF(12, 4), QPointF(12, 15));
    p.drawPolyline(QPolygonF({QPointF(7.5, 10.5), QPointF(12, 15), QPointF(16.5, 10.5)}));
    p.drawPolyline(QPolygonF({QPointF(5, 15.5), QPointF(5, 19.5), QPointF(19, 19.5), QPointF(19, 15.5)}));
}

void drawDelete(QPainter &p)
{
    // The lid line, the handle above it, the tapering bin, then two slots.
    p.drawLine(QPointF(4.5, 7), QPointF(19.5, 7));
    p.drawPolyline(QPolygonF({QPointF(9.5, 7), QPointF(9.5, 4.5), QPointF(14.5, 4.5), QPointF(14.5, 7)}));
    p.drawPolyline(QPolygonF({QPointF(6.5, 7), QPointF(7.5, 19.5), QPointF(16.5, 19.5), QPointF(17.5, 7)}));
    p.drawLine(QPointF(10.5, 10.5), QPointF(10.5, 16));
    p.drawLine(QPointF(13.5, 10.5), QPointF(13.5, 16));
}

} // namespace

QIcon assetActionIcon(AssetAction action, QColor colour)
{
    switch (action) {
    case AssetAction::load: return strokeIcon(drawLoad, colour);
    case AssetAction::rename: return strokeIcon(drawRename, colour);
    case AssetAction::download: return strokeIcon(drawDownload, colour);
    case AssetAction::remove: return strokeIcon(drawDelete, colour);
    }
    // Reached only for a value outside the listed cases, which gets an empty icon.
    return {};
}

/*
 * Builds the Color card's LUT icons by handing one of three painting functions, with the requested
 * colour, to strokeIcon. Each function draws on the 24 x 24 grid; all three use the same cube,
 * which the active-LUT icon only moves and enlarges.
 */
#include "lut_action_icons.h"

#include "controls/widgets/stroke_icon.h"

#include <QPainter>
#include <QPolygonF>

namespace {

// A small isometric cube on the 24 x 24 grid, its front corner at (x, y) and edge e.
void drawCube(QPainter &p, qreal x, qreal y, qreal e)
{
    // h is the rise of each slanted edge, half the edge length; with e = 6 the back top corner
    // lands at y - e - 2h = y - 12.
    const qreal h = e * 0.5;
    p.drawPolygon(QPolygonF({QPointF(x, y - e), QPointF(x + e, y - e - h), QPointF(x + e, y - h), QPointF(x, y)}));
    p.drawPolygon(QPolygonF({QPointF(x, y - e), QPointF(x - e, y - e - h), QPointF(x - e, y - h), QPointF(x, y)}));
    p.drawPolyline(QPolygonF({QPointF(x - e, y - e - h), QPointF(x, y - e - 2 * h), QPointF(x + e, y - e - h)}));
}

void drawExport(QPainter &p)
{
    drawCube(p, 9, 20, 6);
    // Export and import share this stroke; the arrowhead's corner sits at (20.5, 3.5) for export
    // and at (14, 10) for import, so it points away from the cube or into it.
    p.drawLine(QPointF(14, 10), QPointF(20.5, 3.5));
    p.drawPolyline(QPolygonF({QPointF(15.5, 3.5), QPointF(20.5, 3.5), QPointF(20.5, 8.5)}));
}

void drawImport(QPainter &p)
{
    drawCube(p, 9, 20, 6);
    p.drawLine(QPointF(20.5, 3.5), QPointF(14, 10));
    p.drawPolyline(QPolygonF({QPointF(14, 5), QPointF(14, 10), QPointF(19, 10)}));
}

void drawActive(QPainter &p) { drawCube(p, 12, 20.5, 7.5); }

} // namespace

QIcon lutActionIcon(LutActionIcon kind, QColor colour)
{
    switch (kind) {
    case LutActionIcon::exportCube: return strokeIcon(drawExport, colour);
    case LutActionIcon::importCube: return strokeIcon(drawImport, colour);
    case LutActionIcon::activeLut: return strokeIcon(drawActive, colour);
    }
    // Reached only for a kind outside the enum, which yields a null icon.
    return {};
}

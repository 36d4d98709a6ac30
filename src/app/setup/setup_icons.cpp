#include "setup_icons.h"

#include "controls/widgets/stroke_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void drawCopy(QPainter &p)
{
    p.drawRoundedRect(QRectF(8.5, 8.5, 11.5, 12.5), 2, 2);
    QPainterPath back; // the sheet behind, hidden where the front one covers it
    back.moveTo(5, 16.5);
    back.lineTo(5, 5.5);
    back.quadTo(5, 3.5, 7, 3.5);
    back.lineTo(15.5, 3.5);
    p.drawPath(back);
}

void drawLock(QPainter &p, bool locked)
{
    p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
    // Closed, the shackle goes back into the body; open, it is lifted and its free end stands clear.
    const qreal lift = locked ? 0 : 2.5;
    QPainterPath shackle;
    shackle.moveTo(8, 11);
    shackle.lineTo(8, 7.5 - lift);
    shackle.arcTo(QRectF(8, 3.5 - lift, 8, 8), 180, -180);
    shackle.lineTo(16, locked ? 11 : 7.5);
    p.drawPath(shackle);
    p.drawLine(QPointF(12, 15), QPointF(12, 17));
}

} // namespace

QIcon copyIcon(QColor colour) { return strokeIcon(drawCopy, colour); }

QIcon lockIcon(bool locked, QColor colour)
{
    return strokeIcon([locked](QPainter &p) { drawLock(p, locked); }, colour);
}

/*
 * Draws the connector glyph as an antialiased outline path plus a filled contact strip, placed by
 * its bottom right corner. The painter is saved and restored around it, so the caller's pen, brush
 * and hints come back unchanged.
 */
#include "hdmi_glyph.h"

#include <QPainter>
#include <QPainterPath>

namespace hdmi_glyph {

void paint(QPainter &painter, QPointF bottomRight, const QColor &colour)
{
    // This is the glyph's top left, and every vertex is an offset from it. The 0.6 inset keeps the
    // 1.2-wide pen inside kWidth by kHeight.
    const QPointF o = bottomRight - QPointF(kWidth, kHeight);
    // The plug face: straight top, the lower corners cut in.
    QPainterPath face;
    face.moveTo(o + QPointF(0.6, 0.6));
    face.lineTo(o + QPointF(kWidth - 0.6, 0.6));
    face.lineTo(o + QPointF(kWidth - 0.6, kHeight * 0.5));
    face.lineTo(o + QPointF(kWidth - 3.4, kHeight - 0.6));
    face.lineTo(o + QPointF(3.4, kHeight - 0.6));
    face.lineTo(o + QPointF(0.6, kHeight * 0.5));
    face.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(face);
    // The contact strip inside.
    painter.fillRect(QRectF(o + QPointF(4.5, 3.2), QSizeF(kWidth - 9, 1.6)), colour);
    painter.restore();
}

} // namespace hdmi_glyph

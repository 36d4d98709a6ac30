/*
 * Paints a warning sign in the largest square centred in rect: a triangle filled with the accent
 * colour and an exclamation mark in the colour for ink on accent.
 */
#include "warning_triangle.h"

#include "controls/theme_palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

void paintWarningTriangle(QPainter &p, const QRectF &rect)
{
    const qreal s = std::min(rect.width(), rect.height());
    const QPointF o = rect.center() - QPointF(s / 2, s / 2);
    // The stroke is 11 % of the side but at least 1.4, so a 20 px sign gets a 2.2 px stroke.
    const qreal stroke = std::max(1.4, s * 0.11);
    // Save and restore keep the caller's pen and render hints.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(o + QPointF(s / 2, 0.5));
    triangle.lineTo(o + QPointF(s - 0.5, s - 1));
    triangle.lineTo(o + QPointF(0.5, s - 1));
    triangle.closeSubpath();
    p.fillPath(triangle, theme::accent);
    p.setPen(QPen(theme::inkOnAccent, stroke, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPointF(s / 2, s * 0.38), o + QPointF(s / 2, s * 0.62));
    p.drawPoint(o + QPointF(s / 2, s * 0.78));
    p.restore();
}

/*
 * Draws each rail icon with pen strokes in a 24-unit design space. paintNavIcon maps that space
 * onto the largest square centred in the box, sets a round-capped 1.7-unit pen with no brush, and
 * calls the helper for the icon. The helpers only draw in design coordinates and rely on the
 * caller for pen and painter state, which is restored afterwards.
 */
#include "nav_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// Icons are designed on a 24 x 24 grid and scaled into the box.
void chip(QPainter &p)
{
    p.drawRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5);
    p.drawRect(QRectF(9.5, 9.5, 5, 5));
    // Three pins on each side, at 9, 12 and 15, each reaching 3 units from the body's edge out to
    // the grid margin.
    for (qreal t : {9.0, 12.0, 15.0}) {
        p.drawLine(QPointF(t, 3), QPointF(t, 6));
        p.drawLine(QPointF(t, 18), QPointF(t, 21));
        p.drawLine(QPointF(3, t), QPointF(6, t));
        p.drawLine(QPointF(18, t), QPointF(21, t));
    }
}

// A box open on one side with an arrow leaving (out) or entering (in) through it.
void boxArrow(QPainter &p, bool out)
{
    QPainterPath box;
    box.moveTo(11, 5);
    box.lineTo(5, 5);
    box.lineTo(5, 19);
    box.lineTo(11, 19);
    p.drawPath(box);
    if (out) {
        p.drawLine(QPointF(10, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF({QPointF(16, 8), QPointF(20, 12), QPointF(16, 16)}));
    } else {
        p.drawLine(QPointF(20, 12), QPointF(9, 12));
        p.drawPolyline(QPolygonF({QPointF(13, 8), QPointF(9, 12), QPointF(13, 16)}));
    }
}

void sliders(QPainter &p)
{
    const qreal knobs[] = {8, 15, 11};
    for (int i = 0; i < 3; ++i) {
        // Tracks sit at x = 6, 12 and 18. Each knob is a 4-unit gap around knobs[i], closed by
        // 4-unit bars; for example, the first track breaks between y 6 and 10.
        const qreal x = 6 + 6 * i;
        p.drawLine(QPointF(x, 4), QPointF(x, knobs[i] - 2));
        p.drawLine(QPointF(x, knobs[i] + 2), QPointF(x, 20));
        p.drawLine(QPointF(x - 2, knobs[i] - 2), QPointF(x + 2, knobs[i] - 2));
        p.drawLine(QPointF(x - 2, knobs[i] + 2), QPointF(x + 2, knobs[i] + 2));
    }
}

void cog(QPainter &p)
{
    QPainterPath teeth;
    const int n = 8;
    const QPointF c(12, 12);
    for (int i = 0; i < n * 4; ++i) {
        // 32 points, four per tooth: where i % 4 is 0 or 1 the radius is 8.5 (tooth top),
        // otherwise 6.5 (root). The half-step offset centres tooth 0 on angle zero.
        const qreal a = 2 * std::numbers::pi * (i - 0.5) / (n * 4);
        const qreal r = (i % 4 == 0 || i % 4 == 1) ? 8.5 : 6.5;
        const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        i == 0 ? teeth.moveTo(pt) : teeth.lineTo(pt);
    }
    teeth.closeSubpath();
    p.drawPath(teeth);
    p.drawEllipse(c, 2.6, 2.6);
}

void folder(QPainter &p)
{
    QPainterPath back;
    back.moveTo(3, 18);
    back.lineTo(3, 6);
    back.lineTo(9, 6);
    back.lineTo(11, 8);
    back.lineTo(19, 8);
    back.lineTo(19, 10.5);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(3, 18);
    front.lineTo(6, 10.5);
    front.lineTo(21.5, 10.5);
    front.lineTo(18.5, 18);
    front.closeSubpath();
    p.drawPath(front);
}

} // namespace

void paintNavIcon(QPainter &painter, NavIcon icon, const QRectF &box, QColor color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller side sets the scale. A 22 x 30 box, for example, draws at 22/24 in a square with
    // 4 px free above and below.
    const qreal side = std::min(box.width(), box.height());
    painter.translate(box.center() - QPointF(side / 2, side / 2));
    painter.scale(side / 24, side / 24);
    QPen pen(color, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
    case NavIcon::memoryChip: chip(painter); break;
    case NavIcon::outputArrow: boxArrow(painter, true); break;
    case NavIcon::tuningSliders: sliders(painter); break;
    case NavIcon::inputArrow: boxArrow(painter, false); break;
    case NavIcon::cog: cog(painter); break;
    case NavIcon::openFolder: folder(painter); break;
    // The dots are points drawn with a thicker 2.4 pen, and the width goes back to 1.7 for the
    // lines.
    case NavIcon::list:
        pen.setWidthF(2.4);
        painter.setPen(pen);
        for (qreal y : {7.0, 12.0, 17.0})
            painter.drawPoint(QPointF(5, y));
        pen.setWidthF(1.7);
        painter.setPen(pen);
        for (qreal y : {7.0, 12.0, 17.0})
            painter.drawLine(QPointF(9, y), QPointF(20, y));
        break;
    }
    painter.restore();
}

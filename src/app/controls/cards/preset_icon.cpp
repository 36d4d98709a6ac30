/*
 * Draws the three preset icons as round-capped outlines in a 15-unit box scaled to the widget's
 * size. The outline uses the quiet text colour at rest and the body text colour under the mouse.
 * The constructor gives each kind its object name and tooltip, and paintEvent picks the outline by
 * kind.
 */
#include "preset_icon.h"

#include "controls/theme_palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kStroke = 1.3;

// Outlines drawn in a 15 x 15 box.
void drawSave(QPainter &p)
{
    // Tray with an arrow pointing down into it.
    p.drawLine(QPointF(7.5, 2), QPointF(7.5, 9.5));
    // Save and load share the tray and mirror the arrow: here it points down to y 9.8, and in
    // drawLoad it points up to y 2.5.
    p.drawPolyline(QPolygonF{{4.5, 6.8}, {7.5, 9.8}, {10.5, 6.8}});
    p.drawPolyline(QPolygonF{{2.5, 9.5}, {2.5, 12.5}, {12.5, 12.5}, {12.5, 9.5}});
}

void drawLoad(QPainter &p)
{
    // Tray with an arrow rising out of it.
    p.drawLine(QPointF(7.5, 10), QPointF(7.5, 2.5));
    p.drawPolyline(QPolygonF{{4.5, 5.5}, {7.5, 2.5}, {10.5, 5.5}});
    p.drawPolyline(QPolygonF{{2.5, 9.5}, {2.5, 12.5}, {12.5, 12.5}, {12.5, 9.5}});
}

void drawReset(QPainter &p)
{
    // An open circle turning back on itself.
    QPainterPath arc;
    const QRectF circle(2.5, 2.5, 10, 10);
    // Qt counts angles counter-clockwise from three o'clock. The arc starts at 110°, near (5.8,
    // 2.8), and runs 290° round to 40°, leaving a 70° gap at the top right. The arrowhead below
    // sits at the arc's start.
    arc.arcMoveTo(circle, 110);
    arc.arcTo(circle, 110, 290);
    p.drawPath(arc);
    p.drawPolyline(QPolygonF{{2.8, 1.8}, {5.6, 3.0}, {4.2, 5.7}});
}

} // namespace

PresetIcon::PresetIcon(Kind kind, QWidget *parent) : QAbstractButton(parent), _kind(kind)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // The hover attribute makes the widget repaint on entering and leaving, so the colour chosen
    // from underMouse() follows the pointer.
    setAttribute(Qt::WA_Hover);
    setFixedSize(kSizePx, kSizePx);
    switch (kind) {
    case Kind::save:
        setObjectName(QStringLiteral("savePreset"));
        setToolTip(QStringLiteral("Save preset…"));
        break;
    case Kind::load:
        setObjectName(QStringLiteral("loadPreset"));
        setToolTip(QStringLiteral("Load preset…"));
        break;
    case Kind::reset:
        setObjectName(QStringLiteral("resetPreset"));
        setToolTip(QStringLiteral("Reset to defaults"));
        break;
    }
}

void PresetIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(width() / qreal(kSizePx), height() / qreal(kSizePx));
    QPen pen(underMouse() ? theme::textBody : theme::textQuiet, kStroke);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (_kind) {
    case Kind::save:
        drawSave(p);
        break;
    case Kind::load:
        drawLoad(p);
        break;
    case Kind::reset:
        drawReset(p);
        break;
    }
}

/*
 * Sizes, places and paints the unseen-entries pill over the list: its width follows the count
 * text, its position is taken from the last area given to place, and a left-button release inside
 * it calls the tap callback. Count and look changes re-place it against that stored area.
 */
#include "osc_log_unseen_bar.h"

#include "controls/theme_palette.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
} // namespace

OscLogUnseenBar::OscLogUnseenBar(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Starts with the look for unit 12 until the owner passes its own.
    setLook(OscLogLook::forUnit(12));
}

void OscLogUnseenBar::setLook(const OscLogLook &look)
{
    _look = look;
    // Re-placed because the size depends on the look's font and unit.
    place(_area);
}

void OscLogUnseenBar::setCount(int count)
{
    // An unchanged count skips relayout and repaint.
    if (count == _count)
        return;
    _count = count;
    place(_area);
    update();
}

QString OscLogUnseenBar::text() const { return QString::number(_count) + QStringLiteral(" more messages below"); }

QSize OscLogUnseenBar::sizeHint() const
{
    const QFontMetricsF metrics(_look.headerFont);
    // Height is 2.4u; width is the text advance plus 2.4u of padding plus one height for the arrow
    // end. At u = 12 the height is round(28.8) = 29.
    const qreal height = qRound(2.4 * _look.u);
    return {qCeil(metrics.horizontalAdvance(text()) + 2.4 * _look.u + height), int(height)};
}

void OscLogUnseenBar::place(const QRect &area)
{
    _area = area;
    // An empty area leaves the geometry as it was, while still being stored for later calls.
    if (area.isEmpty())
        return;
    const QSize size = sizeHint();
    // Centred horizontally on the area, with its bottom edge one unit above the area's bottom.
    setGeometry(area.center().x() - size.width() / 2, area.bottom() - size.height() - qRound(_look.u), size.width(),
                size.height());
}

void OscLogUnseenBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px outline inside the widget; a radius of half the height
    // gives fully round ends.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme::accent, 1));
    painter.setBrush(_hovered ? theme::oscLog::pillHover : theme::oscLog::pillFace);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    // A downward arrow, then the count.
    const qreal s = 0.3 * _look.u;
    const QPointF c(pill.left() + pill.height() / 2 + 0.2 * _look.u, pill.center().y());
    painter.setPen(QPen(theme::accent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(c + QPointF(0, -s * 1.3), c + QPointF(0, s * 1.3));
    QPainterPath head;
    head.moveTo(c + QPointF(-s, s * 0.3));
    head.lineTo(c + QPointF(0, s * 1.3));
    head.lineTo(c + QPointF(s, s * 0.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(head);

    painter.setFont(_look.headerFont);
    painter.setPen(theme::textPrimary);
    painter.drawText(pill.adjusted(pill.height() * 0.9, 0, -1.2 * _look.u + pill.height() * 0.1, 0),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

void OscLogUnseenBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Fires only when the release lands inside the pill, so dragging off before letting go cancels
    // the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

void OscLogUnseenBar::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void OscLogUnseenBar::leaveEvent(QEvent *)
{
    _hovered = false;
    update();
}

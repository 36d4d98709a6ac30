/*
 * Draws one log entry as a table row: the background by hover or alternation, then the group
 * toggle strip, a rounded highlight behind the hovered cell, and each column's content in the cell
 * rectangle the column layout gives for the row's top and height. Glyph sizes come from the look's
 * unit u with pixel floors, so icons stay legible at small scales. cellText gives the text a tap
 * on a cell copies, and nothing for the download cell.
 */
#include "osc_log_row_painter.h"

#include "controls/theme_palette.h"
#include "link/osc_log_entry.h"
#include "osc_log_look.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

// Maps each status to its theme colour; the invalid colour after the switch is reached only for a
// value outside the three listed.
QColor statusColor(OscStatus status)
{
    switch (status) {
    case OscStatus::ok: return theme::oscLog::ok;
    case OscStatus::error: return theme::oscLog::error;
    case OscStatus::fail: return theme::oscLog::fail;
    }
    return {};
}

// A chevron of half-size s centred on c, pointing right or down.
void paintChevron(QPainter &painter, QPointF c, qreal s, bool down)
{
    QPainterPath path;
    // Down is a V from (−s, −s/2) through (0, s/2) to (s, −s/2), 2s wide and s tall; the
    // right-pointing shape is the same V turned a quarter.
    if (down) {
        path.moveTo(c + QPointF(-s, -s / 2));
        path.lineTo(c + QPointF(0, s / 2));
        path.lineTo(c + QPointF(s, -s / 2));
    } else {
        path.moveTo(c + QPointF(-s / 2, -s));
        path.lineTo(c + QPointF(s / 2, 0));
        path.lineTo(c + QPointF(-s / 2, s));
    }
    painter.drawPath(path);
}

} // namespace

QString OscLogRowPainter::cellText(const OscLogEntry &entry, OscLogColumns::Column column)
{
    // Download and count fall through to an empty string, so a tap on them has no text to copy.
    switch (column) {
    case OscLogColumns::status: return oscStatusName(entry.status);
    case OscLogColumns::direction: return directionName(entry.direction);
    case OscLogColumns::time: return entry.timeText();
    case OscLogColumns::address: return entry.address;
    case OscLogColumns::args: return entry.argsText;
    case OscLogColumns::download:
    case OscLogColumns::count: break;
    }
    return {};
}

void OscLogRowPainter::paint(QPainter &painter, const OscLogEntry &entry, const Row &row) const
{
    const QRectF r = row.rect;
    // Hover wins over the alternate stripe; a row that is neither gets no fill and shows what lies
    // beneath it.
    if (row.hovered)
        painter.fillRect(r, theme::oscLog::rowHover);
    else if (row.alternate)
        painter.fillRect(r, theme::oscLog::rowAlternate);
    _paintToggle(painter, row);

    // The download cell gets no rounded highlight; its hover shows instead as a brighter icon. The
    // highlight is inset 1 px at the sides and 2 px top and bottom, leaving a gap between adjacent
    // cells.
    if (row.hoveredColumn >= 0 && row.hoveredColumn != OscLogColumns::download) {
        const QRectF cell = _columns.cell(OscLogColumns::Column(row.hoveredColumn), r.top(), r.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme::oscLog::cellHover);
        painter.drawRoundedRect(cell.adjusted(1, 2, -1, -2), 4, 4);
    }
    // Every cell is asked of the column layout with the row's top and height, so all cells share
    // the row's vertical extent.
    _paintStatus(painter, entry, _columns.cell(OscLogColumns::status, r.top(), r.height()));
    _paintDirection(painter, entry, _columns.cell(OscLogColumns::direction, r.top(), r.height()));
    _paintText(painter, entry.timeText(), _columns.cell(OscLogColumns::time, r.top(), r.height()),
               theme::textDim);
    _paintText(painter, entry.address, _columns.cell(OscLogColumns::address, r.top(), r.height()),
               theme::textPrimary);
    _paintText(painter, entry.argsText, _columns.cell(OscLogColumns::args, r.top(), r.height()),
               theme::accent);
    _paintDownload(painter, entry, _columns.cell(OscLogColumns::download, r.top(), r.height()),
                   row.hoveredColumn == OscLogColumns::download);
}

void OscLogRowPainter::_paintToggle(QPainter &painter, const Row &row) const
{
    if (row.toggle == Toggle::none)
        return;
    const QRectF strip = _columns.toggle(row.rect.top(), row.rect.height());
    // The chevron's half-size tracks the unit: u = 12 gives 3.6, and below u = 10 it stays at 3.
    const qreal s = qMax<qreal>(3, 0.3 * _look.u);
    const QColor mark = row.toggleHovered ? theme::textPrimary : theme::accent;
    painter.setPen(QPen(mark, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // A collapsed group shows only the right-pointing chevron, without the strip fill.
    if (row.toggle == Toggle::expand) {
        paintChevron(painter, strip.center(), s, false);
        return;
    }
    // An expanded group: a strip beside every row, the collapse chevron on the first.
    painter.fillRect(strip.adjusted(4, 0, -4, 0), theme::oscLog::groupStrip);
    if (row.toggle == Toggle::collapse)
        paintChevron(painter, strip.center(), s, true);
}

void OscLogRowPainter::_paintStatus(QPainter &painter, const OscLogEntry &entry, const QRectF &cell) const
{
    // Radius is 0.3u floored at 3, and the centre sits 0.6u plus the radius in from the cell's
    // left: at u = 12, radius 3.6 and centre 7.2 + 3.6 = 10.8 px in.
    const qreal radius = qMax<qreal>(3, 0.3 * _look.u);
    const QPointF c(cell.left() + 0.6 * _look.u + radius, cell.center().y());
    const QColor color = statusColor(entry.status);
    // A translucent halo 1.7 times the radius is drawn first, then the opaque dot on top of it.
    QColor halo = color;
    halo.setAlphaF(0.25);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(c, radius * 1.7, radius * 1.7);
    painter.setBrush(color);
    painter.drawEllipse(c, radius, radius);
}

void OscLogRowPainter::_paintDirection(QPainter &painter, const OscLogEntry &entry, const QRectF &cell) const
{
    // Received arrows run left to right and sent ones right to left; back flips sign so the barbs
    // trail behind the tip either way. At u = 12, len = 15.6 and head = 5.46.
    const bool received = entry.direction == Direction::received;
    const qreal len = qMax<qreal>(10, 1.3 * _look.u);
    const qreal head = len * 0.35;
    const qreal left = cell.left() + 0.6 * _look.u;
    const qreal y = cell.center().y();
    const QPointF from(received ? left : left + len, y);
    const QPointF to(received ? left + len : left, y);
    const qreal back = received ? -head : head;
    painter.setPen(QPen(received ? theme::oscLog::received : theme::oscLog::sent, 1.6, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(from, to);
    QPainterPath arrowHead;
    arrowHead.moveTo(to + QPointF(back, -head * 0.8));
    arrowHead.lineTo(to);
    arrowHead.lineTo(to + QPointF(back, head * 0.8));
    painter.drawPath(arrowHead);
}

void OscLogRowPainter::_paintText(QPainter &painter, const QString &text, const QRectF &cell, const QColor &color) const
{
    // Text gets 0.5u padding on both sides and is cut with a trailing ellipsis to the padded
    // width, measured with the same font the painter is given, so long addresses or arguments stay
    // inside their cell.
    const qreal pad = 0.5 * _look.u;
    const QRectF box = cell.adjusted(pad, 0, -pad, 0);
    const QFontMetricsF metrics(_look.cellFont);
    painter.setFont(_look.cellFont);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideRight, box.width()));
}

void OscLogRowPainter::_paintDownload(QPainter &painter, const OscLogEntry &entry, const QRectF &cell,
                                      bool hovered) const
{
    // Dimmer when there are no bytes to hand over.
    QColor color = hovered ? theme::textPrimary : theme::textDim;
    // Hover overrides the dimming, so an icon with no bytes still lights up under the pointer.
    if (entry.rawBytes.isEmpty() && !hovered)
        color.setAlphaF(0.45);
    // Icon size s is 0.9u floored at 8: a shaft from −s/2 down to s/4, a head meeting it at s/4,
    // and an open tray from s/8 to s/2, all relative to the cell centre.
    const qreal s = qMax<qreal>(8, 0.9 * _look.u);
    const QPointF c = cell.center();
    painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(c + QPointF(0, -s / 2), c + QPointF(0, s / 4));
    QPainterPath head;
    head.moveTo(c + QPointF(-s / 3, -s / 12));
    head.lineTo(c + QPointF(0, s / 4));
    head.lineTo(c + QPointF(s / 3, -s / 12));
    painter.drawPath(head);
    QPainterPath tray;
    tray.moveTo(c + QPointF(-s / 2, s / 8));
    tray.lineTo(c + QPointF(-s / 2, s / 2));
    tray.lineTo(c + QPointF(s / 2, s / 2));
    tray.lineTo(c + QPointF(s / 2, s / 8));
    painter.drawPath(tray);
}

/*
 * Paints the column titles using the same column split as the list, so each title sits over its
 * cells. Only the status and direction titles react to the pointer: they highlight, show a delayed
 * tooltip, and on a left release open a filter menu. The menu's ticks are read from the model, and
 * its choices toggle the model's filters. The model's changed signal repaints the header, so each
 * arrow's colour follows the current filters.
 */
#include "osc_log_header.h"

#include "hover_tool_tip.h"
#include "osc_log_filter_menu.h"

#include "controls/theme_palette.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {


// Menu option index i maps to element i of these arrays, both when building the options and in the
// choose callbacks.
const OscStatus kStatuses[] = {OscStatus::ok, OscStatus::error, OscStatus::fail};
const Direction kDirections[] = {Direction::sent, Direction::received};

// The download column and the count sentinel have no title and return an empty string.
QString titleOf(OscLogColumns::Column column)
{
    switch (column) {
    case OscLogColumns::status: return QStringLiteral("Status");
    case OscLogColumns::direction: return QStringLiteral("Dir");
    case OscLogColumns::time: return QStringLiteral("Time");
    case OscLogColumns::address: return QStringLiteral("Address");
    case OscLogColumns::args: return QStringLiteral("Args");
    case OscLogColumns::download:
    case OscLogColumns::count: break;
    }
    return {};
}

} // namespace

OscLogHeader::OscLogHeader(OscLogModel &model, QWidget *parent)
    : QWidget(parent), _model(model), _toolTip(new HoverToolTip(this))
{
    setMouseTracking(true);
    setLook(OscLogLook::forUnit(12));
    // Repaints whenever the model changes, so the arrow colours track filter toggles made through
    // a menu.
    connect(&_model, &OscLogModel::changed, this, qOverload<>(&QWidget::update));
}

void OscLogHeader::setLook(const OscLogLook &look)
{
    _look = look;
    setFixedHeight(look.headerHeight);
    update();
}

void OscLogHeader::setToolTipDelayMs(int ms) { _toolTip->setDelayMs(ms); }

void OscLogHeader::setColumnsWidth(int width)
{
    if (width == _columnsWidth)
        return;
    _columnsWidth = width;
    update();
}

QRect OscLogHeader::titleRect(OscLogColumns::Column column) const
{
    // Uses the width set from the list when one has been given, so titles line up with cells that
    // leave room for the scroll bar. While that width is still 0, the header's own width is used.
    return OscLogColumns(_columnsWidth > 0 ? _columnsWidth : width()).cell(column, 0, height()).toAlignedRect();
}

void OscLogHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), theme::oscLog::headerFace);
    painter.fillRect(QRect(0, height() - 1, width(), 1), theme::oscLog::divider);
    painter.setFont(_look.headerFont);
    const QFontMetricsF metrics(_look.headerFont);
    const qreal pad = 0.5 * _look.u;
    // Stops before download, which has no title. The loop covers status through args.
    for (int c = 0; c < OscLogColumns::download; ++c) {
        const auto column = OscLogColumns::Column(c);
        const QRect cell = titleRect(column);
        const bool filter = column == OscLogColumns::status || column == OscLogColumns::direction;
        // Only the two filter titles get a hover plate. _hovered can hold only those columns,
        // since it is set from _filterAt.
        if (filter && _hovered == c) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme::oscLog::cellHover);
            painter.drawRoundedRect(QRectF(cell).adjusted(1, 3, -1, -3), 4, 4);
        }
        const QString title = titleOf(column);
        const QRectF textBox = QRectF(cell).adjusted(pad, 0, -pad, 0);
        painter.setPen(_hovered == c ? theme::textPrimary : theme::textMuted);
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(title, Qt::ElideRight, textBox.width()));
        if (!filter)
            continue;
        // The drop-down arrow, amber while the filter hides something.
        const bool narrowed = column == OscLogColumns::status
                                  ? !(_model.showsStatus(OscStatus::ok) && _model.showsStatus(OscStatus::error) &&
                                      _model.showsStatus(OscStatus::fail))
                                  : !(_model.showsDirection(Direction::sent) && _model.showsDirection(Direction::received));
        // At unit 12, s is 3, so the chevron is 6 px wide and 3 px tall. Its centre sits half a
        // unit plus s to the right of the title text's measured width.
        const qreal s = qMax<qreal>(3, 0.25 * _look.u);
        const QPointF c0(textBox.left() + metrics.horizontalAdvance(title) + 0.5 * _look.u + s, cell.center().y());
        QPainterPath arrow;
        arrow.moveTo(c0 + QPointF(-s, -s / 2));
        arrow.lineTo(c0 + QPointF(0, s / 2));
        arrow.lineTo(c0 + QPointF(s, -s / 2));
        painter.setPen(QPen(narrowed ? theme::accent : theme::textMuted, 1.4,
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arrow);
    }
}

int OscLogHeader::_filterAt(QPoint pos) const
{
    for (auto column : {OscLogColumns::status, OscLogColumns::direction}) {
        if (titleRect(column).contains(pos))
            return column;
    }
    return -1;
}

void OscLogHeader::_setHovered(int column)
{
    if (column == _hovered)
        return;
    _hovered = column;
    setCursor(column >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void OscLogHeader::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int column = _filterAt(pos);
    _setHovered(column);
    // Over a filter title, the tooltip is given that title's rectangle as its area, so moving
    // within one title keeps the pending or shown tooltip.
    if (column < 0)
        _toolTip->leave();
    else
        _toolTip->hover(titleRect(OscLogColumns::Column(column)),
                        column == OscLogColumns::status ? QStringLiteral("Filter by status")
                                                        : QStringLiteral("Filter by direction"),
                        pos);
}

void OscLogHeader::leaveEvent(QEvent *)
{
    _setHovered(-1);
    _toolTip->leave();
}

bool OscLogHeader::event(QEvent *event)
{
    // Swallowing Qt's own tooltip event stops a second, default-timed tooltip from appearing.
    if (event->type() == QEvent::ToolTip)
        return true; // shown by _toolTip with the log's timing
    return QWidget::event(event);
}

void OscLogHeader::mouseReleaseEvent(QMouseEvent *event)
{
    const int column = _filterAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && column >= 0)
        _openMenu(OscLogColumns::Column(column));
}

void OscLogHeader::_openMenu(OscLogColumns::Column column)
{
    // Only one filter menu is open at a time. _menu becomes null on its own once a closed menu
    // deletes itself.
    if (_menu)
        _menu->close();
    // Hides or cancels the title tooltip so it does not sit over the new menu.
    _toolTip->leave();
    QList<OscLogFilterMenu::Option> options;
    std::function<void(int)> choose;
    if (column == OscLogColumns::status) {
        for (OscStatus s : kStatuses)
            options.push_back({oscStatusName(s), _model.showsStatus(s)});
        // The lambda captures the model's address, not this header, and maps the reported row back
        // through kStatuses.
        choose = [model = &_model](int i) { model->toggleStatus(kStatuses[i]); };
    } else {
        for (Direction d : kDirections)
            options.push_back({directionName(d), _model.showsDirection(d)});
        choose = [model = &_model](int i) { model->toggleDirection(kDirections[i]); };
    }
    // The menu is parented to the header and opens just below the title that was clicked.
    _menu = new OscLogFilterMenu(_look, options, std::move(choose), this);
    _menu->popUpBelow(this, titleRect(column));
}

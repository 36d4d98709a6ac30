/*
 * Builds a pop-up whose size follows its widest label and option count, places one checkbox per
 * row, and paints labels beside them. Mouse tracking drives the hover highlight on both row and
 * box. A left release over a row closes the menu and passes that row's index to the callback. The
 * ticks come from the options given at construction and are never changed here, since the menu
 * closes on the first choice.
 */
#include "osc_log_filter_menu.h"

#include "controls/surfaces/surface_paint.h"
#include "controls/theme_palette.h"
#include "controls/widgets/neumorphic_checkbox.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QtMath>

namespace {
} // namespace

// Row height and padding scale with the look's unit but have floors. At unit 12, rows are 31 px,
// which clears the 28 px floor, and padding is 5 px.
OscLogFilterMenu::OscLogFilterMenu(const OscLogLook &look, QList<Option> options, std::function<void(int)> onChoose,
                                   QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      _look(look),
      _options(std::move(options)),
      _onChoose(std::move(onChoose)),
      _rowHeight(qMax(28, qRound(2.6 * look.u))),
      _padding(qMax(4, qRound(0.4 * look.u)))
{
    // The menu deletes itself once closed, which is why the header holds it only through a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    const QFontMetricsF metrics(_look.headerFont);
    qreal widest = 0;
    for (const Option &o : _options)
        widest = qMax(widest, metrics.horizontalAdvance(o.label));
    const qreal box = qRound(1.2 * _look.u);
    // optionRect depends on width(), which is not final until resize below; only each box's left
    // and vertical centre are used here, and neither depends on width.
    for (int i = 0; i < _options.size(); ++i) {
        auto *face = new NeumorphicCheckbox(box, this);
        face->setChecked(_options[i].checked);
        const QRect row = optionRect(i);
        // The box is centred vertically in its row, with a one-pixel downward nudge.
        face->move(row.left() + _padding, row.center().y() - qRound(box / 2) + 1);
        _boxes << face;
    }
    // Width is the widest label, plus the box, plus four paddings and two units of slack. Height
    // is one row per option plus top and bottom padding.
    resize(qCeil(widest + box + 4 * _padding + 2 * _look.u), int(_options.size()) * _rowHeight + 2 * _padding);
}

void OscLogFilterMenu::popUpBelow(QWidget *anchor, const QRect &rect)
{
    QPoint at = anchor->mapToGlobal(rect.bottomLeft() + QPoint(0, 2));
    if (const QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // Clamps the menu inside the screen's available area. The inner qMax keeps the upper bound
        // at or above the lower one, so a menu larger than the screen is pinned to its top-left
        // edge.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - width())));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - height())));
    }
    move(at);
    show();
}

QRect OscLogFilterMenu::optionRect(int index) const
{
    return {_padding, _padding + index * _rowHeight, width() - 2 * _padding, _rowHeight};
}

void OscLogFilterMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme::oscLog::menuEdge, 1));
    painter.setBrush(theme::controlFace);
    painter.drawRoundedRect(face, 8, 8);
    surface_paint::paintNoise(painter, surface_paint::roundedPath(face, 8));
    painter.setFont(_look.headerFont);
    for (int i = 0; i < _options.size(); ++i) {
        const QRect row = optionRect(i);
        if (i == _hovered) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme::oscLog::cellHover);
            painter.drawRoundedRect(row, 5, 5);
        }
        // Text starts two paddings right of this row's checkbox, so the label never overlaps it.
        const int textLeft = _boxes[i]->geometry().right() + 2 * _padding;
        painter.setPen(_options[i].checked ? theme::lit : theme::textPrimary);
        painter.drawText(QRect(textLeft, row.top(), row.right() - textLeft, row.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, _options[i].label);
    }
}

int OscLogFilterMenu::_optionAt(QPoint pos) const
{
    for (int i = 0; i < _options.size(); ++i) {
        if (optionRect(i).contains(pos))
            return i;
    }
    return -1;
}

void OscLogFilterMenu::_setHovered(int index)
{
    if (index == _hovered)
        return;
    _hovered = index;
    for (int i = 0; i < _boxes.size(); ++i)
        _boxes[i]->setHovered(i == index);
    update();
}

void OscLogFilterMenu::mouseMoveEvent(QMouseEvent *event) { _setHovered(_optionAt(event->position().toPoint())); }

void OscLogFilterMenu::leaveEvent(QEvent *) { _setHovered(-1); }

void OscLogFilterMenu::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = _optionAt(event->position().toPoint());
    // Presses with other buttons and releases outside every row are ignored, so the menu stays
    // open until a left release lands on a row.
    if (index < 0 || event->button() != Qt::LeftButton)
        return;
    // The menu is closed before the owner's callback runs.
    close();
    if (_onChoose)
        _onChoose(index);
}

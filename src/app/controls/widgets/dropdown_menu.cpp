/*
 * Lays out, scrolls, hit-tests and paints a list of fixed-height rows. The static placement and
 * initialScroll let the opener size, place and scroll a menu before it exists. setScrollOffset
 * clamps _scroll, which itemRect, indexAt and paintEvent all subtract from row positions. The
 * hovered row follows mouse moves and wheel scrolls. A left release over a row emits chosen, while
 * presses are only accepted.
 */
#include "dropdown_menu.h"

#include "controls/app_fonts.h"
#include "controls/surfaces/surface_paint.h"
#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Colours and sizes of the face and rows, read through the single constant kLook.
struct MenuLook {
    QColor face = theme::dropdown::menuFace;
    QColor text = theme::textPrimary;
    QColor currentText = theme::lit;
    QColor currentRow = theme::withAlpha(Qt::black, 56);
    QColor hoveredRow = theme::withAlpha(Qt::white, 16);
    qreal rowInset = 4;
    qreal rowRadius = 6;
    qreal textPadding = 12;
    qreal checkSize = 10;
    qreal faceStrength = 0.035;
    qreal wheelStep = 54; // one notch scrolls a row and a half
};
const MenuLook kLook;

} // namespace

DropdownMenu::DropdownMenu(QStringList texts, int currentIndex, qreal fontSize, QWidget *parent)
    : QWidget(parent), _texts(std::move(texts)), _current(currentIndex), _fontSize(fontSize)
{
    setMouseTracking(true);
}

QRectF DropdownMenu::placement(const QRectF &button, int count, int currentIndex, qreal windowHeight)
{
    const qreal height = std::min(listHeight(count), kMaxHeight);
    // A negative current index, meaning no selection, is placed as row 0.
    const int index = std::max(currentIndex, 0);
    // Button centre y 200 with current index 3 gives 200 - (108 + 4 + 18) = 70, which puts row 3's
    // centre on the button's centre.
    const qreal wanted = button.center().y() - (index * kItemHeight + kListPadding + kItemHeight / 2);
    // When the window is too short for the margins, the top margin wins.
    const qreal top = std::max(kWindowMargin, std::min(wanted, windowHeight - height - kWindowMargin));
    return QRectF(button.left(), top, button.width(), height);
}

qreal DropdownMenu::initialScroll(int count, int currentIndex, qreal menuHeight)
{
    const qreal list = listHeight(count);
    // A list that fits needs no scroll.
    if (list <= menuHeight)
        return 0;
    const int index = std::max(currentIndex, 0);
    // 20 rows make a 728-high list; in a 300-high menu, index 10 gives 360 + 4 - (150 - 18) = 232,
    // which lies inside 0..428.
    return std::clamp(index * kItemHeight + kListPadding - (menuHeight / 2 - kItemHeight / 2), 0.0, list - menuHeight);
}

void DropdownMenu::setScrollOffset(qreal offset)
{
    // The limit is zero when the list fits, so clamp never gets an inverted range.
    const qreal limit = std::max<qreal>(0, listHeight(count()) - height());
    _scroll = std::clamp(offset, 0.0, limit);
    update();
}

QRectF DropdownMenu::itemRect(int index) const
{
    return QRectF(0, kListPadding + index * kItemHeight - _scroll, width(), kItemHeight);
}

int DropdownMenu::indexAt(QPointF pos) const
{
    if (!rect().contains(pos.toPoint()))
        return -1;
    const qreal y = pos.y() + _scroll - kListPadding;
    // The top padding above the first row belongs to no row.
    if (y < 0)
        return -1;
    // y 80 with no scroll gives 76 / 36 = 2.1, so row 2.
    const int index = int(y / kItemHeight);
    return index < count() ? index : -1;
}

void DropdownMenu::_setHovered(int index)
{
    if (index == _hovered)
        return;
    _hovered = index;
    update();
}

void DropdownMenu::mouseMoveEvent(QMouseEvent *event)
{
    _setHovered(indexAt(event->position()));
}

void DropdownMenu::mousePressEvent(QMouseEvent *event)
{
    // Taken here so that the layer beneath does not read it as a tap outside.
    event->accept();
}

void DropdownMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = indexAt(event->position());
    if (index >= 0)
        emit chosen(index);
}

void DropdownMenu::leaveEvent(QEvent *)
{
    _setHovered(-1);
}

void DropdownMenu::wheelEvent(QWheelEvent *event)
{
    // Trackpads give pixel deltas, which are used as they are. Wheels give 120 per notch, scaled
    // to wheelStep, so one notch moves 54 px.
    const qreal delta = !event->pixelDelta().isNull() ? event->pixelDelta().y()
                                                      : event->angleDelta().y() / 120.0 * kLook.wheelStep;
    // A positive delta (wheel up) lowers the offset and shows earlier rows.
    setScrollOffset(_scroll - delta);
    // The rows move under a still pointer, so the hovered row is read again.
    _setHovered(indexAt(event->position()));
    event->accept();
}

void DropdownMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = rect();
    const QPainterPath shape = surface_paint::roundedPath(face, kCornerRadius);
    surface_paint::paintFace(painter, face, kCornerRadius, kLook.face, kLook.faceStrength,
                             QRectF(mapTo(window(), QPoint(0, 0)), size()));
    surface_paint::paintNoise(painter, shape);
    // Clipping makes rows scrolled past the face's edge get cut by its rounded corners.
    painter.setClipPath(shape);

    const QFont font = app_fonts::ui(_fontSize);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // The first row to draw comes from the scroll: at scroll 100, 96 / 36 gives row 2, whose
    // bottom at 4 + 108 - 100 = 12 is still visible.
    const int first = std::max(0, int((_scroll - kListPadding) / kItemHeight));
    for (int i = first; i < count(); ++i) {
        const QRectF row = itemRect(i);
        // Rows start below the bottom edge from here on, so the loop stops.
        if (row.top() > height())
            break;
        const QRectF plate = row.adjusted(kLook.rowInset, 1, -kLook.rowInset, -1);
        const bool current = i == _current;
        if (current)
            painter.fillPath(surface_paint::roundedPath(plate, kLook.rowRadius), kLook.currentRow);
        else if (i == _hovered)
            painter.fillPath(surface_paint::roundedPath(plate, kLook.rowRadius), kLook.hoveredRow);
        // The current row's text stops checkSize + 8 earlier to leave room for the check mark.
        const qreal right = row.right() - kLook.textPadding - (current ? kLook.checkSize + 8 : 0);
        const QRectF textRect(row.left() + kLook.textPadding, row.top(), right - row.left() - kLook.textPadding,
                              row.height());
        painter.setPen(current ? kLook.currentText : kLook.text);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(_texts[i], Qt::ElideRight, textRect.width()));
        if (current) {
            const qreal s = kLook.checkSize;
            // The check is drawn in an s-by-s box at the row's right, through three points given
            // as fractions of s.
            const QPointF o(row.right() - kLook.textPadding - s, row.center().y() - s / 2);
            QPainterPath check;
            check.moveTo(o + QPointF(0, 0.55 * s));
            check.lineTo(o + QPointF(0.38 * s, 0.9 * s));
            check.lineTo(o + QPointF(s, 0.1 * s));
            painter.setPen(QPen(kLook.currentText, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(check);
        }
    }
    // The rim is painted without the clip so it lies over the face's edge.
    painter.setClipping(false);
    surface_paint::paintRim(painter, face, kCornerRadius, false);
}

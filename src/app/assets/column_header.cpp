/*
 * Draws one column title of the table and runs the header's action when a left-button release
 * lands inside it. setAction decides whether the header reacts at all, through the cursor and the
 * hover colour. setSortMark switches between the plain title and the title with a drawn triangle.
 * sizeHint reserves the triangle's room in both cases. The hover flag is kept by the enter and
 * leave events and only changes the colour when an action is set.
 */
#include "column_header.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal kTextPx = 13;

QFont headerFont() { return app_fonts::ui(kTextPx, QFont::Medium); }

} // namespace

ColumnHeader::ColumnHeader(QString title, QWidget *parent) : QWidget(parent), _title(std::move(title))
{
    setAttribute(Qt::WA_Hover);
}

void ColumnHeader::setAction(std::function<void()> action)
{
    _action = std::move(action);
    // The cursor follows whether an action is set, so passing an empty std::function puts the
    // arrow back.
    setCursor(_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void ColumnHeader::setSortMark(std::optional<bool> ascending)
{
    _ascending = ascending;
    updateGeometry();
    update();
}

QString ColumnHeader::shownText() const
{
    if (!_ascending)
        return _title;
    // Gives the title with a text triangle, for example "Size ▼" when descending, although
    // paintEvent draws the mark as a polygon rather than as these characters.
    return _title + (*_ascending ? QStringLiteral(" ▲") : QStringLiteral(" ▼"));
}

QSize ColumnHeader::sizeHint() const
{
    const QFontMetricsF metrics(headerFont());
    // Room for the mark whether or not it is shown, so titles do not shift when the sort moves.
    const qreal width = metrics.horizontalAdvance(_title + QLatin1Char(' ')) + metrics.capHeight();
    // Both sides are rounded up, so a width of 57.3 becomes 58 and the last pixel of the mark is
    // not clipped; the height is the font's line height plus 8 pixels of padding.
    return {int(std::ceil(width)), int(std::ceil(metrics.height())) + 8};
}

void ColumnHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Colours are chosen in order: the hover colour only for a header with an action, then normal
    // text for the sorted column, and dim text for the rest.
    const QColor colour = _action && _hovered ? theme::files::hoverText : (_ascending ? theme::files::text : theme::files::dimText);
    const QFont font = headerFont();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, _title);
    if (!_ascending)
        return;
    // The mark is drawn, not set as text: the UI face has no triangles, and a fallback glyph would
    // stand out in size and weight.
    const QFontMetricsF metrics(font);
    // The triangle's side is 80% of the cap height, so a cap height of 10 px gives an 8 px
    // triangle. It fits inside the cap height reserved in sizeHint and starts right after the
    // title and one space.
    const qreal side = metrics.capHeight() * 0.8;
    const qreal left = metrics.horizontalAdvance(_title + QLatin1Char(' '));
    const qreal top = (height() - side) / 2;
    // Ascending points up, with the base at the bottom and the apex at the top; descending flips
    // it.
    QPolygonF mark = *_ascending ? QPolygonF({QPointF(left, top + side), QPointF(left + side, top + side), QPointF(left + side / 2, top)})
                                 : QPolygonF({QPointF(left, top), QPointF(left + side, top), QPointF(left + side / 2, top + side)});
    // With no pen, the fill alone shapes the triangle in the same colour as the title.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(mark);
}

void ColumnHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // The header acts on release, not press, and only if the pointer is still inside, so dragging
    // off the header cancels the tap.
    if (_action && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        _action();
}

void ColumnHeader::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void ColumnHeader::leaveEvent(QEvent *)
{
    _hovered = false;
    update();
}

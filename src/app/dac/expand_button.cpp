/*
 * Paints an outlined button sized in grid units whose label and chevron follow _expanded. A
 * left-button release inside the button flips the state through setExpanded, which repaints and
 * emits toggled only on a real change; a call from code takes the same path. Hover changes only
 * the frame's colours.
 */
#include "expand_button.h"

#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr qreal kHeightU = 2.6;
constexpr qreal kPaddingU = 1;
constexpr qreal kChevronU = 0.8; // the chevron's width; it is half as tall
constexpr qreal kGapU = 0.6;     // between label and chevron
constexpr qreal kRadiusPx = 6;

} // namespace

ExpandButton::ExpandButton(QString showLabel, QString hideLabel, QWidget *parent)
    : QWidget(parent), _showLabel(std::move(showLabel)), _hideLabel(std::move(hideLabel))
{
    setCursor(Qt::PointingHandCursor);
}

void ExpandButton::setExpanded(bool expanded)
{
    // An unchanged state returns early, so toggled, and any section reveal connected to it, fires
    // once per real change.
    if (expanded == _expanded)
        return;
    _expanded = expanded;
    updateGeometry();
    update();
    emit toggled(_expanded);
}

QSize ExpandButton::sizeHint() const
{
    const GridTokens tokens = GridTokens::of(this);
    const QFontMetricsF metrics(tokens.textLabel().font());
    // Width comes from the wider of the two labels, so the button does not resize when its label
    // swaps.
    const qreal text = std::max(metrics.horizontalAdvance(_showLabel), metrics.horizontalAdvance(_hideLabel));
    const qreal u = tokens.u();
    // With u = 10 and a 80 px label the size is 20 + 80 + 6 + 8 = 114 by 26, plus one pixel each
    // way for rounding: 115 by 27.
    return QSizeF(2 * kPaddingU * u + text + kGapU * u + kChevronU * u, kHeightU * u).toSize() + QSize(1, 1);
}

bool ExpandButton::event(QEvent *event)
{
    // A change of grid tokens changes u and the label font, so the size hint must be recomputed.
    if (refreshesGridTokens(event))
        updateGeometry();
    return QWidget::event(event);
}

void ExpandButton::paintEvent(QPaintEvent *)
{
    const GridTokens tokens = GridTokens::of(this);
    const qreal u = tokens.u();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px outline on pixel centres, so it is neither blurred nor
    // clipped at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(_hovered ? theme::textMuted : theme::neutralMark, 1));
    p.setBrush(_hovered ? theme::listSelection : Qt::transparent);
    p.drawRoundedRect(frame, kRadiusPx, kRadiusPx);

    const TextStyle style = tokens.textLabel();
    p.setFont(style.font());
    p.setPen(style.color);
    const QRectF text = frame.adjusted(kPaddingU * u, 0, -(kPaddingU + kChevronU + kGapU) * u, 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, label());

    // The chevron points down to what opens below, and up once it is open.
    const qreal w = kChevronU * u;
    const qreal h = w / 2;
    const QPointF centre(frame.right() - kPaddingU * u - w / 2, frame.center().y());
    // y grows downward: the ends sit at -tip and the apex at +tip. With u = 10, w = 8 and tip = 2
    // while collapsed, so the ends are 2 px above centre and the apex 2 px below, pointing down.
    const qreal tip = _expanded ? -h / 2 : h / 2;
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-w / 2, -tip));
    chevron.lineTo(centre + QPointF(0, tip));
    chevron.lineTo(centre + QPointF(w / 2, -tip));
    p.setPen(QPen(style.color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
}

void ExpandButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must land inside the button, so a press dragged off before release changes
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        setExpanded(!_expanded);
}

void ExpandButton::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void ExpandButton::leaveEvent(QEvent *)
{
    _hovered = false;
    update();
}

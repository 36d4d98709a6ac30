/*
 * Implements a slider whose value runs from 0 to a maximum along a horizontal or vertical track.
 * Mouse and touch input both feed _pointerDown, _pointerMove and _pointerUp with a pointer id, and
 * _pointer remembers the one id that holds the slider. The first press jumps the thumb under the
 * pointer, and later moves add the pointer's relative movement scaled by travel. _set clamps the
 * value, repaints and emits changed. While a pointer holds the slider, setValue is ignored and
 * setMaximum does not clamp the value. Painting lays out a horizontal track and rotates it for the
 * vertical axis.
 */
#include "neumorphic_slider.h"

#include "controls/surfaces/surface_paint.h"
#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace {

// The track length used when none is set and, for a horizontal track, before the widget has a
// width.
constexpr qreal kDefaultLength = 200;
constexpr qreal kHorizontalMargin = 44; // room across the track for the T thumb and the marks
// Room across a vertical track, added to its thickness.
constexpr qreal kVerticalMargin = 24;
// Eleven marks give ten equal steps, and index 5 is the middle mark.
constexpr int kMarks = 11;

struct SliderLook {
    QColor slot = theme::slider::slot;
    QColor fill = theme::accent;
    QColor mark = theme::slider::mark;
    QColor middleMark = theme::neutralMark;
    QColor thumb = theme::slider::thumb;
    QColor thumbLine = theme::textPrimary;
    qreal slotDepth = 2;
    qreal markGap = 4; // below the slot
    qreal markLength = 4;
    qreal middleMarkLength = 7;
    qreal thumbOverhangHorizontal = 18; // how far the thumb reaches across the track beyond its thickness
    qreal thumbOverhangVertical = 10;
    qreal stemWidth = 6;
    qreal capHeight = 8;
    qreal thumbRadius = 3;
    qreal thumbDepth = 2;
    qreal thumbStrength = 0.06;
    qreal thumbLineWidth = 1.5;
    qreal thumbLineInset = 3;
};
const SliderLook kLook;

} // namespace

NeumorphicSlider::NeumorphicSlider(QWidget *parent) : QWidget(parent)
{
    // Touch points arrive through event(), not as synthesised mouse events only.
    setAttribute(Qt::WA_AcceptTouchEvents);
    _updateGeometryHints();
}

void NeumorphicSlider::setMaximum(double maximum)
{
    // A negative maximum becomes 0. That pins the value at 0, and painting shows an empty fill.
    _maximum = std::max(maximum, 0.0);
    // During a drag the value is left as it is, and the next move clamps it through _set.
    if (!_pointer)
        _value = std::clamp(_value, 0.0, _maximum);
    update();
}

void NeumorphicSlider::setValue(double value)
{
    // The owner's value is ignored during a drag so that it cannot pull the thumb away from the
    // pointer.
    if (_pointer)
        return;
    _value = std::clamp(value, 0.0, _maximum);
    update();
}

void NeumorphicSlider::setAxis(SliderAxis axis)
{
    _axis = axis;
    _updateGeometryHints();
}

void NeumorphicSlider::setLength(std::optional<qreal> length)
{
    _length = length;
    _updateGeometryHints();
}

void NeumorphicSlider::setThickness(qreal thickness)
{
    _thickness = thickness;
    _updateGeometryHints();
}

void NeumorphicSlider::setThumbLength(qreal length)
{
    _thumbLength = length;
    update();
}

qreal NeumorphicSlider::trackLength() const
{
    if (_length)
        return *_length;
    // A vertical track without a set length is always 200, whatever its height.
    return _axis == SliderAxis::horizontal ? (width() > 0 ? width() : kDefaultLength) : kDefaultLength;
}

QSize NeumorphicSlider::sizeHint() const
{
    const qreal length = _length.value_or(kDefaultLength);
    if (_axis == SliderAxis::horizontal)
        return QSize(qCeil(length), qCeil(_thickness + kHorizontalMargin));
    return QSize(qCeil(_thickness + kVerticalMargin), qCeil(length));
}

void NeumorphicSlider::_updateGeometryHints()
{
    const QSize hint = sizeHint();
    if (_axis == SliderAxis::horizontal) {
        setFixedHeight(hint.height());
        setMinimumWidth(0);
        // A set length caps the width. Without one the track expands to fill the row.
        setMaximumWidth(_length ? hint.width() : QWIDGETSIZE_MAX);
        setSizePolicy(_length ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        // A vertical slider has a fixed size, for example 30 × 200 for a thickness of 6.
        setFixedSize(hint);
    }
    updateGeometry();
    update();
}

qreal NeumorphicSlider::_along(QPointF pos) const
{
    return _axis == SliderAxis::horizontal ? pos.x() : pos.y();
}

void NeumorphicSlider::_set(double value, bool always)
{
    value = std::clamp(value, 0.0, _maximum);
    // always forces an emission even when the value is unchanged, which lets the double click
    // report the default.
    if (value == _value && !always)
        return;
    _value = value;
    update();
    emit changed(value);
}

void NeumorphicSlider::_pointerDown(int id, QPointF pos)
{
    // A second pointer is ignored while one already holds the slider.
    if (_pointer)
        return;
    _pointer = id;
    _last = pos;
    // The thumb centres under the pointer. Take track 200, thumb 24 and travel 176: a press at x
    // 100 gives p 88, fraction 0.5, and half the maximum. On a vertical track the fraction is
    // flipped so the top is the maximum.
    const qreal p = std::clamp(_along(pos) - _thumbLength / 2, 0.0, travel());
    const double fraction = _axis == SliderAxis::horizontal ? p / travel() : 1 - p / travel();
    _set(fraction * _maximum);
}

void NeumorphicSlider::_pointerMove(int id, QPointF pos)
{
    if (_pointer != id)
        return;
    const qreal delta = _along(pos) - _along(_last);
    _last = pos;
    // On a vertical track moving down lowers the value. With travel 176 and maximum 10, a 17.6 px
    // move adds 1.
    const qreal signedDelta = _axis == SliderAxis::horizontal ? delta : -delta;
    _set(_value + signedDelta / travel() * _maximum);
}

void NeumorphicSlider::_pointerUp(int id)
{
    // Only the pointer that holds the slider can release it.
    if (_pointer == id)
        _pointer.reset();
}

void NeumorphicSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        _pointerDown(kMousePointer, event->position());
}

void NeumorphicSlider::mouseMoveEvent(QMouseEvent *event)
{
    // Moves with no held mouse fail the id check in _pointerMove.
    _pointerMove(kMousePointer, event->position());
}

void NeumorphicSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        _pointerUp(kMousePointer);
}

void NeumorphicSlider::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The double click follows a press that already jumped; the default wins.
    _pointer = kMousePointer;
    // always makes sure changed is emitted even if the value already equals the default.
    _set(_defaultValue, true);
}

bool NeumorphicSlider::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        // Each point is routed by its id, so with several fingers only the one that pressed first
        // moves the value.
        for (const QEventPoint &point : touch->points()) {
            switch (point.state()) {
            case QEventPoint::Pressed:
                _pointerDown(point.id(), point.position());
                break;
            case QEventPoint::Updated:
                _pointerMove(point.id(), point.position());
                break;
            case QEventPoint::Released:
                _pointerUp(point.id());
                break;
            default:
                break;
            }
        }
        // The touch events are accepted so that Qt keeps delivering the updates and the end that
        // follow.
        event->accept();
        return true;
    }
    case QEvent::TouchCancel:
        // A cancelled touch drops the hold and keeps the value reached so far.
        _pointer.reset();
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void NeumorphicSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool horizontal = _axis == SliderAxis::horizontal;
    const qreal length = trackLength();
    const qreal half = _thumbLength / 2;
    // A zero maximum draws the thumb at the start.
    const double fraction = _maximum > 0 ? _value / _maximum : 0;
    // Everything is drawn for a horizontal track, then turned for a vertical one (value grows upward).
    if (!horizontal) {
        // After the shift by length and the −90° turn, the horizontal x axis runs upward, with x 0
        // at the bottom edge.
        painter.translate(0, length);
        painter.rotate(-90);
    }
    const qreal across = horizontal ? height() : width();
    const qreal centre = across / 2;
    // The slot reaches half a thickness beyond the thumb centre's range. With thumb 24, thickness
    // 6 and travel 176 it runs from 9 to 191.
    const QRectF slot(half - _thickness / 2, centre - _thickness / 2, travel() + _thickness, _thickness);
    painter.fillPath(surface_paint::roundedPath(slot, _thickness / 2), kLook.slot);
    surface_paint::paintInsetShadows(painter, slot, _thickness / 2, kLook.slotDepth);

    for (int i = 0; i < kMarks; ++i) {
        const bool middle = i == kMarks / 2;
        // The marks sit at the thumb centres for tenths of the maximum: 12, 29.6 and so on up to
        // 188 for travel 176.
        const qreal x = half + travel() * i / (kMarks - 1);
        const qreal from = centre + _thickness / 2 + kLook.markGap;
        painter.setPen(QPen(middle ? kLook.middleMark : kLook.mark, middle ? 1.6 : 1));
        painter.drawLine(QPointF(x, from), QPointF(x, from + (middle ? kLook.middleMarkLength : kLook.markLength)));
    }

    // The thumb centre. A fraction of 0.5 with half 12 and travel 176 gives 100.
    const qreal at = half + fraction * travel();
    // The fill runs from the slot's rounded start to the thumb centre.
    const QRectF fill(slot.left(), slot.top(), at - slot.left(), slot.height());
    painter.fillPath(surface_paint::roundedPath(fill, _thickness / 2), kLook.fill);

    // The thumb is wider across a horizontal track: thickness 6 gives 24, against 16 on a vertical
    // one.
    const qreal thumbAcross = _thickness + (horizontal ? kLook.thumbOverhangHorizontal : kLook.thumbOverhangVertical);
    const QRectF thumb(at - half, centre - thumbAcross / 2, _thumbLength, thumbAcross);
    if (horizontal) {
        // A T: a bar across the track with a cap along it.
        const qreal r = kLook.thumbRadius;
        const QRectF stem(at - kLook.stemWidth / 2, thumb.top(), kLook.stemWidth, thumbAcross);
        const QRectF cap(thumb.left(), thumb.top(), thumb.width(), kLook.capHeight);
        surface_paint::paintRaisedShadows(painter, cap, r, kLook.thumbDepth);
        surface_paint::paintFace(painter, stem, r, kLook.thumb, kLook.thumbStrength, {});
        surface_paint::paintFace(painter, cap, r, kLook.thumb, kLook.thumbStrength, {});
        surface_paint::paintRim(painter, cap, r, false);
        painter.setPen(QPen(kLook.thumbLine, kLook.thumbLineWidth));
        painter.drawLine(QPointF(at, cap.bottom() + kLook.thumbLineInset), QPointF(at, thumb.bottom() - kLook.thumbLineInset));
    } else {
        const qreal r = thumbAcross / 2;
        surface_paint::paintRaisedShadows(painter, thumb, r, kLook.thumbDepth);
        // The corner radius is held to half the thumb length so that a short thumb stays a valid
        // rounded rectangle.
        surface_paint::paintFace(painter, thumb, std::min(r, half), kLook.thumb, kLook.thumbStrength, {});
        surface_paint::paintRim(painter, thumb, std::min(r, half), false);
        painter.setPen(QPen(kLook.thumbLine, kLook.thumbLineWidth));
        painter.drawLine(QPointF(at, thumb.top() + kLook.thumbLineInset), QPointF(at, thumb.bottom() - kLook.thumbLineInset));
    }
}

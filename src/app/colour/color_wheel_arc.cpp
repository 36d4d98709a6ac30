/*
 * An interactive colour wheel with a surrounding arc. One pointer at a time, mouse or touch, drags
 * either the wheel point or the arc value, chosen by whether it went down inside the wheel radius.
 * Drags update the state, repaint and emit wheelChanged or arcChanged. External setters are
 * ignored while dragging, so a device report cannot fight the hand. A double click or a touch
 * double tap restores the configured initial values.
 */
#include "colour/color_wheel_arc.h"

#include "colour/wheel_arc_angle.h"
#include "colour/wheel_marks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

ColorWheelArc::ColorWheelArc(Config config, QWidget *parent)
    : QWidget(parent), _config(std::move(config)), _x(_config.wheelX), _y(_config.wheelY), _arc(_config.arcValue),
      _doubleTapIntervalMs(QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFixedSize(_config.size, _config.size);
}

WheelPaintState ColorWheelArc::paintState() const
{
    const WheelGeometry g = geometry();
    return {.wheelX = _x,
            .wheelY = _y,
            .arcValue = _arc,
            .wheelRadius = g.wheelRadius(),
            .outerRadius = g.outerRadius(),
            .centre = g.centre()};
}

void ColorWheelArc::setPosition(double x, double y, double arc)
{
    // While a drag is under way the pointer owns the values, so outside updates are dropped rather
    // than queued.
    if (isDragging())
        return;
    _x = x;
    _y = y;
    _arc = arc;
    update();
}

void ColorWheelArc::setWheelPosition(double x, double y)
{
    if (isDragging())
        return;
    _x = x;
    _y = y;
    update();
}

void ColorWheelArc::setArcValue(double value)
{
    if (isDragging())
        return;
    _arc = value;
    update();
}

void ColorWheelArc::setPainter(WheelPainter painter)
{
    _config.painter = std::move(painter);
    update();
}

void ColorWheelArc::setSize(int size)
{
    // Setting the same size again does nothing.
    if (size == _config.size)
        return;
    _config.size = size;
    setFixedSize(size, size);
    update();
}

bool ColorWheelArc::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        _touch(static_cast<QTouchEvent *>(event));
        event->accept(); // accepting the begin is what keeps the rest of the sequence coming here
        return true;
    case QEvent::TouchCancel:
        // A cancelled touch ends only a touch-owned drag; a mouse drag carries on.
        if (_pointer && *_pointer != kMousePointerId)
            _pointerUp(*_pointer);
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void ColorWheelArc::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const WheelPaintState state = paintState();
    if (_config.painter) {
        _config.painter(painter, state);
        return;
    }
    // The default marks are drawn in this order, each on top of the ones before.
    WheelMarks marks(painter, state);
    marks.arcSlot();
    marks.unipolarArc(state.arcValue);
    marks.crosshair();
    marks.indicator();
}

void ColorWheelArc::mousePressEvent(QMouseEvent *event)
{
    // Touches are handled as touches; a mouse event made up from one would be a second pointer.
    if (event->button() != Qt::LeftButton || event->source() == Qt::MouseEventSynthesizedByQt)
        return;
    _pointerDown(kMousePointerId, event->position());
}

// A move with no press behind it does nothing, because _pointerMove needs a matching tracked
// pointer.
void ColorWheelArc::mouseMoveEvent(QMouseEvent *event) { _pointerMove(kMousePointerId, event->position()); }

void ColorWheelArc::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        _pointerUp(kMousePointerId);
}

void ColorWheelArc::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->source() == Qt::MouseEventSynthesizedByQt)
        return;
    if (_pointer && *_pointer != kMousePointerId)
        return; // a touch drag owns the control
    // Clearing the pointer ends the drag that the double click's first press had started, before
    // the values are reset.
    _pointer.reset();
    _mode = DragMode::none;
    _returnToInitial();
}

void ColorWheelArc::hideEvent(QHideEvent *event)
{
    // A hidden control never sees its release; do not stay stuck in a drag.
    _pointer.reset();
    _mode = DragMode::none;
    QWidget::hideEvent(event);
}

void ColorWheelArc::_touch(QTouchEvent *event)
{
    // The tracked point first, so that a release and a new press in one event end the old drag
    // before anything else is considered.
    for (const QEventPoint &point : event->points()) {
        if (!_pointer || point.id() != *_pointer)
            continue;
        if (point.state() == QEventPoint::Released)
            _pointerUp(point.id());
        else if (point.state() == QEventPoint::Updated)
            _pointerMove(point.id(), point.position());
    }
    for (const QEventPoint &point : event->points()) {
        // New presses are taken only when no pointer is tracked, so extra fingers during a drag
        // are ignored. A press arriving with the release of the old point can still start a drag,
        // because the first loop has already let that point go.
        if (point.state() != QEventPoint::Pressed || _pointer)
            continue;
        // A double tap resets the values and starts no drag.
        if (_isTouchDoubleTap(event->timestamp(), point.position())) {
            _returnToInitial();
            continue;
        }
        _pointerDown(point.id(), point.position());
    }
}

bool ColorWheelArc::_isTouchDoubleTap(quint64 timestamp, QPointF position)
{
    // Example with a 400 ms interval: taps at 1000 and 1300 ms close together make a double; a tap
    // at 1500 would instead become a new first tap. A negative interval counts as 0, so no pair
    // qualifies.
    const bool isDouble = _lastTapTime && timestamp - *_lastTapTime < quint64(std::max(0, _doubleTapIntervalMs))
                          && (position - _lastTapPosition).manhattanLength()
                                 <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
    if (isDouble) {
        _lastTapTime.reset(); // a third tap starts afresh
    } else {
        _lastTapTime = timestamp;
        _lastTapPosition = position;
    }
    return isDouble;
}

void ColorWheelArc::_pointerDown(int id, QPointF position)
{
    if (_pointer)
        return;
    const WheelGeometry g = geometry();
    const QPointF p = position - g.centre();
    _pointer = id;
    // Example with wheel radius 50: a press 60 px from the centre drags the arc, and one 40 px
    // away drags the wheel. A press exactly on the radius drags the wheel.
    _mode = std::hypot(p.x(), p.y()) > g.wheelRadius() ? DragMode::arc : DragMode::wheel;
    // The press itself moves the value at once, so a tap without a move still sets it.
    _dragTo(position);
}

void ColorWheelArc::_pointerMove(int id, QPointF position)
{
    // Moves of any other pointer, or after the drag has ended, are ignored.
    if (_pointer == id && isDragging())
        _dragTo(position);
}

void ColorWheelArc::_pointerUp(int id)
{
    if (_pointer != id)
        return;
    _pointer.reset();
    _mode = DragMode::none;
}

void ColorWheelArc::_dragTo(QPointF position)
{
    const WheelGeometry g = geometry();
    const QPointF p = position - g.centre();
    if (_mode == DragMode::arc) {
        // The arc value comes from the point's direction around the centre, through
        // wheelArcValueAt.
        _arc = wheelArcValueAt(p);
        update();
        emit arcChanged(_arc);
    } else if (_mode == DragMode::wheel) {
        const double r = g.wheelRadius();
        // The point is scaled by the radius and clamped to the unit circle. Example: radius 50 and
        // offset (60, 80) gives (1.2, 1.6), whose length of 2 brings it to (0.6, 0.8). A zero
        // radius gives the centre.
        QPointF q = r > 0 ? p / r : QPointF();
        const double length = std::hypot(q.x(), q.y());
        if (length > 1)
            q /= length;
        _x = q.x();
        _y = q.y();
        update();
        emit wheelChanged(_x, _y);
    }
}

void ColorWheelArc::_returnToInitial()
{
    _x = _config.wheelX;
    _y = _config.wheelY;
    _arc = _config.arcValue;
    update();
    // Both changes are emitted even when the values were already the initial ones, so listeners
    // re-send them.
    emit wheelChanged(_x, _y);
    emit arcChanged(_arc);
    emit doubleTapped();
}

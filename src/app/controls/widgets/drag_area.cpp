/*
 * Turns one left-button press into a small gesture state machine. A press records the down point
 * and emits down. Moves past kDragThreshold switch to dragging, emitting dragStart once and then a
 * dragUpdate per move. A release ends with dragEnd after a drag or tap otherwise. _pressed and
 * _dragging are the shared state; cancel, a mouse ungrab or a touch cancel clear them without a
 * tap.
 */
#include "drag_area.h"

#include <QLineF>
#include <QMouseEvent>

DragArea::DragArea(QWidget *parent) : QWidget(parent) {}

QPointF DragArea::_window(QPointF local) const
{
    // Window coordinates are the area's offset in its window plus the local point: an area at (20,
    // 40) with local (5, 5) gives (25, 45).
    return QPointF(mapTo(window(), QPoint(0, 0))) + local;
}

void DragArea::mousePressEvent(QMouseEvent *event)
{
    // A press while one is already held is ignored, so the first gesture's down point stands.
    if (event->button() != Qt::LeftButton || _pressed)
        return;
    event->accept();
    _pressed = true;
    _dragging = false;
    _downLocal = event->position();
    _last = _downLocal;
    emit down(_downLocal, _window(_downLocal));
}

void DragArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!_pressed)
        return;
    const QPointF pos = event->position();
    _last = pos;
    // Distance is measured straight from the down point: a move from (0, 0) to (12, 14) is about
    // 18.4, just over 18, so it starts the drag.
    if (!_dragging && QLineF(_downLocal, pos).length() > kDragThreshold) {
        _dragging = true;
        emit dragStart(_downLocal, _window(_downLocal));
    }
    if (_dragging)
        emit dragUpdate(pos, _window(pos));
}

void DragArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_pressed)
        return;
    const QPointF pos = event->position();
    const bool dragged = _dragging;
    // The flags are cleared before emitting, so a handler that calls cancel finds nothing pressed
    // and sends no second dragEnd.
    _pressed = false;
    _dragging = false;
    if (dragged)
        emit dragEnd(pos, _window(pos));
    else
        emit tap(pos, _window(pos));
}

void DragArea::cancel()
{
    if (!_pressed)
        return;
    const bool dragged = _dragging;
    _pressed = false;
    _dragging = false;
    // A cancel carries no position of its own, so the last move seen is reported.
    if (dragged)
        emit dragEnd(_last, _window(_last));
}

bool DragArea::event(QEvent *event)
{
    // Losing the pointer to a popup or a window change counts as a cancel.
    if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::TouchCancel)
        cancel();
    return QWidget::event(event);
}

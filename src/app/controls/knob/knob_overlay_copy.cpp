/*
 * Repaints the knob through KnobControlPainter using the knob's own look, and forwards pointer
 * events to the knob's handlers. The copy is given the knob control's size and window position, so
 * its local positions match the knob's. _knob is a QPointer, so every handler does nothing once
 * the knob is gone.
 */
#include "knob_overlay_copy.h"

#include "knob_control_painter.h"
#include "knob_editor.h"
#include "rotary_knob.h"

#include <QMouseEvent>
#include <QPainter>

KnobOverlayCopy::KnobOverlayCopy(RotaryKnob *knob, QWidget *parent) : QWidget(parent), _knob(knob)
{
    setObjectName(QStringLiteral("KnobOverlayCopy"));
    // Mouse tracking delivers moves while no button is held, which the idle hover and cursor
    // change need.
    setMouseTracking(true);
}

void KnobOverlayCopy::paintEvent(QPaintEvent *)
{
    if (!_knob)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The read-out is hidden only when the editor's parent is this copy.
    const bool editorHere = _knob->editor() && _knob->editor()->parentWidget() == this;
    KnobControlPainter::paint(p, width(), _knob->look(editorHere));
}

void KnobOverlayCopy::mousePressEvent(QMouseEvent *event)
{
    if (!_knob || event->button() != Qt::LeftButton) {
        // Ignoring other buttons, or any press after the knob is gone, lets the event pass to the
        // parent.
        event->ignore();
        return;
    }
    _knob->_pointerDown(event->position(), event->globalPosition());
}

void KnobOverlayCopy::mouseMoveEvent(QMouseEvent *event)
{
    if (!_knob)
        return;
    if (_knob->state() == KnobState::idle) {
        _knob->_hover(event->position(), true);
        // An I-beam over the read-out shows that a number can be typed there.
        setCursor(_knob->readOutRect().contains(event->position()) ? Qt::IBeamCursor : Qt::ArrowCursor);
    } else {
        _knob->_pointerMove(event->position(), event->globalPosition(), event->modifiers());
    }
}

void KnobOverlayCopy::mouseReleaseEvent(QMouseEvent *event)
{
    if (_knob && event->button() == Qt::LeftButton)
        _knob->_pointerUp(event->position()); // may close the overlay and so delete this copy
}

void KnobOverlayCopy::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (_knob && event->button() == Qt::LeftButton)
        _knob->_doubleTap();
}

void KnobOverlayCopy::leaveEvent(QEvent *)
{
    if (_knob)
        _knob->_hover({}, false);
}

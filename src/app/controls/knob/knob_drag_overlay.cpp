/*
 * Builds the drag overlay of one knob and keeps it placed. The constructor creates the backdrop as
 * a sibling in the knob's window and the copy, bar and optional strip as children, then calls
 * refresh(). refresh() computes the layout in window coordinates and turns each rectangle into
 * child coordinates. dismiss() clears the knob pointer, so any later refresh does nothing. The
 * destructor deletes the backdrop, because its parent is the window and not this overlay.
 */
#include "knob_drag_overlay.h"

#include "drag_bar.h"
#include "knob_copy_strip.h"
#include "knob_drag_background.h"
#include "knob_overlay_copy.h"
#include "rotary_knob.h"

#include <QRegion>

bool KnobDragOverlay::canShowFor(const RotaryKnob *knob)
{
    // A knob that is its own window has no separate window to hold the overlay, and a hidden knob
    // has no place to copy.
    return knob && knob->window() != knob && knob->isVisible();
}

KnobDragOverlay::KnobDragOverlay(RotaryKnob *knob) : QWidget(knob->window()), _knob(knob)
{
    setObjectName(QStringLiteral("KnobDragOverlay"));
    // The backdrop is parented to the window rather than to this overlay, so it can sit under the
    // overlay and cover area that this widget's mask leaves out.
    _background = new KnobDragBackground(knob->window());
    _copy = new KnobOverlayCopy(knob, this);
    _bar = new DragBar(knob, this);
    if (!knob->props().address.isEmpty())
        _strip = new KnobCopyStrip(knob->props().address, this);
    refresh();
    _background->show();
    show();
    raise();
    // This runs after raise(), so the backdrop sits directly under the overlay.
    _background->stackUnder(this);
}

KnobDragOverlay::~KnobDragOverlay() { delete _background.data(); }

void KnobDragOverlay::dismiss()
{
    _knob = nullptr;
    hide();
    if (_background)
        _background->hide();
    deleteLater();
}

void KnobDragOverlay::refresh()
{
    if (!_knob)
        return;
    QWidget *window = parentWidget();
    const QRectF control(_knob->mapTo(window, QPoint(0, 0)), _knob->size());
    _layout = KnobOverlayGeometry::compute(control, _knob->props().size, window->size(), _strip != nullptr);
    const QRect bounds = _layout.interactiveBounds().toAlignedRect();
    setGeometry(bounds);
    const QPoint origin = bounds.topLeft();
    // The layout rectangles are in window coordinates. Subtracting the overlay's own origin turns
    // them into child coordinates.
    _copy->setGeometry(_layout.control.toAlignedRect().translated(-origin));
    _bar->setGeometry(_layout.bar.toAlignedRect().translated(-origin));
    QRegion taken = QRegion(_copy->geometry()) + _bar->geometry();
    if (_strip) {
        _strip->setGeometry(_layout.strip.toAlignedRect().translated(-origin));
        // The strip overlaps the bar by 8 px on either side of it, so it is raised to stay on top
        // where the two meet.
        _strip->raise();
        taken += _strip->geometry();
    }
    // Between the pieces the pointer reaches whatever lies under the overlay.
    setMask(taken);
    // _background is a QPointer, so this step is skipped if the backdrop has already been deleted.
    if (_background)
        _background->setGeometryFrom(_layout);
    _copy->update();
    _bar->update();
}

#pragma once
// The drag overlay of one knob, laid over its window while the knob is dragged or pinned: the balloon
// backdrop, a copy of the knob in its place, the drag bar and, for a knob with an address, the copy
// strip. Only the copy, bar and strip take room from the pointer; the backdrop lets it through.

#include "knob_drag_background.h"
#include "knob_overlay_geometry.h"

#include <QPointer>
#include <QWidget>

class DragBar;
class KnobCopyStrip;
class KnobDragBackground;
class KnobOverlayCopy;
class RotaryKnob;

class KnobDragOverlay : public QWidget {
    Q_OBJECT
public:
    // A knob that is not laid out in a window of its own gets no overlay.
    static bool canShowFor(const RotaryKnob *knob);

    explicit KnobDragOverlay(RotaryKnob *knob);
    ~KnobDragOverlay() override;

    // Follows the knob: places every piece again and redraws the copy and the bar.
    void refresh();
    // Hides the overlay at once and deletes it once control returns to the event loop.
    void dismiss();

    KnobOverlayCopy *copy() const { return _copy; }
    DragBar *bar() const { return _bar; }
    KnobCopyStrip *strip() const { return _strip; }
    KnobDragBackground *background() const { return _background; }
    const KnobOverlayGeometry &layout() const { return _layout; }

private:
    QPointer<RotaryKnob> _knob;
    QPointer<KnobDragBackground> _background; // a sibling under this widget, owned by it
    KnobOverlayCopy *_copy = nullptr;
    DragBar *_bar = nullptr;
    KnobCopyStrip *_strip = nullptr;
    KnobOverlayGeometry _layout;
};

/*
 * Holds the point list and the selection, and rebakes the cells through bakeColorField after each
 * edit, then sets the dirty flag and emits changed. Edits that need a selection do nothing without
 * one, and pointer input on an empty frame is ignored. Positions are stored as fractions clamped
 * to the frame.
 */
#include "color_field_editor.h"

#include <algorithm>
#include <cmath>

using namespace color_field_protocol;

namespace {

bool usable(QSizeF frame) { return frame.width() > 0 && frame.height() > 0; }

QPointF fractionOf(QPointF framePixel, QSizeF frame)
{
    return {std::clamp(framePixel.x() / frame.width(), 0.0, 1.0), std::clamp(framePixel.y() / frame.height(), 0.0, 1.0)};
}

} // namespace

void ColorFieldEditor::press(QPointF framePixel, QSizeF frame)
{
    if (!usable(frame))
        return;
    // Searched from the last point back, so the one on top wins where points overlap; picking only
    // emits changed, without a bake.
    for (int k = int(_points.size()) - 1; k >= 0; --k) {
        const UcPoint &p = _points[size_t(k)];
        const double dx = p.x * frame.width() - framePixel.x();
        const double dy = p.y * frame.height() - framePixel.y();
        if (std::hypot(dx, dy) < kPickRadiusPx) {
            _selected = k;
            emit changed();
            return;
        }
    }
    const bool wasEmpty = _points.empty();
    UcPoint point;
    const QPointF at = fractionOf(framePixel, frame);
    point.x = at.x();
    point.y = at.y();
    point.setHue(_hueCounter);
    // Hues go 0, 47, 94, … and wrap at 360: the eighth point gets 329, the ninth 16.
    _hueCounter = std::fmod(_hueCounter + kHueStepDeg, 360.0);
    _points.push_back(point);
    _selected = int(_points.size()) - 1;
    // Only on the empty-to-one step; after clear the next press emits it again.
    if (wasEmpty)
        emit firstPointPlaced();
    _bake();
}

void ColorFieldEditor::drag(QPointF framePixel, QSizeF frame)
{
    UcPoint *p = _selectedPoint();
    if (!p || !usable(frame))
        return;
    const QPointF at = fractionOf(framePixel, frame);
    p->x = at.x();
    p->y = at.y();
    _bake();
}

void ColorFieldEditor::setMode(ColorFieldMode mode)
{
    _mode = mode;
    _bake();
}

void ColorFieldEditor::clear()
{
    _points.clear();
    _selected.reset();
    _bake();
}

void ColorFieldEditor::setSelectedHue(double degrees)
{
    if (UcPoint *p = _selectedPoint(); p && std::isfinite(degrees)) {
        p->setHue(degrees);
        _bake();
    }
}

void ColorFieldEditor::setSelectedAmount(double amount)
{
    if (UcPoint *p = _selectedPoint(); p && std::isfinite(amount)) {
        p->amount = std::clamp(amount, kMinAmount, kMaxAmount);
        _bake();
    }
}

void ColorFieldEditor::setSelectedFalloff(double falloff)
{
    if (UcPoint *p = _selectedPoint(); p && std::isfinite(falloff)) {
        p->falloff = std::clamp(falloff, kMinFalloff, kMaxFalloff);
        _bake();
    }
}

void ColorFieldEditor::deleteSelected()
{
    if (!_selectedPoint())
        return;
    // The selection is dropped, not shifted, because the indices after the erased point move down
    // by one.
    _points.erase(_points.begin() + *_selected);
    _selected.reset();
    _bake();
}

bool ColorFieldEditor::takeDirty()
{
    // Returns the flag and clears it, so each bake is reported once.
    return std::exchange(_dirty, false);
}

UcPoint *ColorFieldEditor::_selectedPoint()
{
    if (!_selected || *_selected < 0 || *_selected >= int(_points.size()))
        return nullptr;
    return &_points[size_t(*_selected)];
}

void ColorFieldEditor::_bake()
{
    _cells = bakeColorField(_points, _mode);
    _dirty = true;
    emit changed();
}

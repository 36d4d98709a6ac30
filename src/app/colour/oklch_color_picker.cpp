/*
 * Wraps a ColorWheelArc and keeps no colour of its own. A colour is turned into a wheel position
 * and an arc lightness at construction and in setColor, and is turned back from the wheel's state
 * on every read. Each wheel change, arc change or double tap emits colorChanged with that
 * recomputed colour. Painting goes through the _paint callback, which reuses a cached disc image.
 */
#include "colour/oklch_color_picker.h"

#include "colour/color_wheel_arc.h"
#include "colour/picker_mapping.h"
#include "colour/wheel_marks.h"

#include <QPainter>

#include <cmath>

OklchColorPicker::OklchColorPicker(QColor colour, int size, QWidget *parent) : QWidget(parent)
{
    const PickerPoint at = colourToWheel(colour);
    _wheel = new ColorWheelArc({.size = size,
                                .wheelX = at.x,
                                .wheelY = at.y,
                                .arcValue = at.L,
                                .painter = [this](QPainter &p, const WheelPaintState &s) { _paint(p, s); }},
                               this);
    setFixedSize(_wheel->size());
    connect(_wheel, &ColorWheelArc::wheelChanged, this, &OklchColorPicker::_reportColour);
    connect(_wheel, &ColorWheelArc::arcChanged, this, &OklchColorPicker::_reportColour);
    connect(_wheel, &ColorWheelArc::doubleTapped, this, &OklchColorPicker::_reportColour);
}

void OklchColorPicker::setColor(QColor colour)
{
    // Ignoring outside updates during a drag stops an echoed value from pulling the handle away
    // from the pointer.
    if (isDragging())
        return;
    const PickerPoint at = colourToWheel(colour);
    _wheel->setPosition(at.x, at.y, at.L);
}

QColor OklchColorPicker::currentColor() const
{
    return wheelToColour(_wheel->wheelX(), _wheel->wheelY(), _wheel->arcValue());
}

bool OklchColorPicker::isDragging() const { return _wheel->isDragging(); }

void OklchColorPicker::_paint(QPainter &painter, const WheelPaintState &state)
{
    WheelMarks marks(painter, state);
    marks.arcSlot();
    marks.unipolarArc(state.arcValue);
    // The disc image side is the wheel's diameter rounded: a radius of 60.3 gives 121 px.
    const int discSize = int(std::lround(2 * state.wheelRadius));
    marks.disc(_discCache.image(discSize, state.arcValue, WheelMarks::devicePixelRatio(painter)));
    marks.crosshair();
    marks.indicator();
}

void OklchColorPicker::_reportColour() { emit colorChanged(currentColor()); }

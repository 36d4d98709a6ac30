#pragma once
// Chooses one colour on the OKLCH wheel: hue around the disc, chroma (as a share of what the gamut
// allows) outwards from the centre, lightness on the arc. The colour lives only in the wheel's view.

#include "colour/wheel_images.h"

#include <QColor>
#include <QWidget>

class ColorWheelArc;
class QPainter;
struct WheelPaintState;

class OklchColorPicker : public QWidget {
    Q_OBJECT
public:
    OklchColorPicker(QColor colour, int size, QWidget *parent = nullptr);

    // Moves the view to the colour, unless the user is dragging it.
    void setColor(QColor colour);
    QColor currentColor() const;
    bool isDragging() const;

    ColorWheelArc *wheel() const { return _wheel; }
    // The disc images made so far (a repaint at an unchanged size, ratio and lightness makes none).
    int discGenerations() const { return _discCache.generations(); }

signals:
    void colorChanged(QColor colour);

private:
    void _paint(QPainter &painter, const WheelPaintState &state);
    void _reportColour();

    ColorWheelArc *_wheel = nullptr;
    OklchWheelCache _discCache;
};

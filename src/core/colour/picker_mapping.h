#pragma once
// The colour picker's disc: hue is the angle (0 degrees to the right, counter-clockwise on screen)
// and the distance from the centre is chroma as a fraction of the most the gamut allows there.

#include <QColor>

struct PickerPoint {
    double L; // 0..1
    double x; // unit disc, screen orientation: y grows downwards
    double y;
};

PickerPoint colourToWheel(const QColor &colour);
QColor wheelToColour(double x, double y, double L); // always opaque

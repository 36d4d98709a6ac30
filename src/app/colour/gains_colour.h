#pragma once
// The display colour of a row or column of gains, each clamped to 0..1: how a colour-matrix wheel
// paints its primary.

#include "colour/rgb8.h"
#include "colour/wheel_coords.h"

#include <QColor>

inline QColor gainsColour(const Gains &gains)
{
    const Rgb8 c(gains[0], gains[1], gains[2]);
    return QColor(c.r8(), c.g8(), c.b8());
}

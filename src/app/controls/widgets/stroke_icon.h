#pragma once
// Icons drawn as round-capped strokes on a 24 x 24 grid, scaled into whatever box and pixel ratio a
// button asks for, so they stay crisp on any screen; dimmed when disabled.

#include <QColor>
#include <QIcon>

#include <functional>

class QPainter;

// draw paints on the 24 x 24 grid with the pen already set (colour, 1.8 wide) and no brush.
QIcon strokeIcon(std::function<void(QPainter &)> draw, QColor colour);

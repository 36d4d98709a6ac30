#pragma once
// The HDMI connector drawn as a small outline: a trapezoid plug face with its contact strip.

#include <QColor>
#include <QPointF>

class QPainter;

namespace hdmi_glyph {

inline constexpr qreal kWidth = 25.67;
inline constexpr qreal kHeight = 9.03;

// Draws the glyph with its bottom right corner at bottomRight.
void paint(QPainter &painter, QPointF bottomRight, const QColor &colour);

} // namespace hdmi_glyph

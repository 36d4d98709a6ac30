/*
 * Converts between pointer pixels and curve units inside the margins, with y flipped so level 1 is
 * at the top, and places the posterize column right of the narrowed curve area.
 */
#include "lut_plot_geometry.h"

#include <algorithm>

QPointF LutPlotGeometry::toCurve(QPointF pixel) const
{
    return {(pixel.x() - kMarginPx) / plotWidth(), 1 - (pixel.y() - kMarginPx) / plotHeight()};
}

QPointF LutPlotGeometry::toPixel(QPointF curve) const
{
    return {kMarginPx + curve.x() * plotWidth(), kMarginPx + (1 - curve.y()) * plotHeight()};
}

bool LutPlotGeometry::inPosterColumn(QPointF pixel) const
{
    return posterize && pixel.y() >= kMarginPx && pixel.y() <= height - kMarginPx
           && pixel.x() > kMarginPx + kPosterPlotShare * innerWidth();
}

QRectF LutPlotGeometry::posterColumn() const
{
    const double left = kMarginPx + plotWidth() + kColumnStartShare * innerWidth();
    const double right = kMarginPx + plotWidth() + kColumnEndShare * innerWidth();
    return {QPointF(left, kMarginPx), QPointF(right, height - kMarginPx)};
}

// E.g. height 240 gives a plot 200 high, so a pointer at y 70 is level 1 - 50 / 200 = 0.75.
double LutPlotGeometry::columnLevel(QPointF pixel) const
{
    return std::clamp(1 - (pixel.y() - kMarginPx) / plotHeight(), 0.0, 1.0);
}

#pragma once
// Where things lie on the curve editor's plot of a given size: the 20-pixel margins, the curve area
// (narrowed to 90 % while posterize is on to make room for the region column), the grade strip
// along the bottom, and the mapping between pointer pixels and normalised curve units.

#include <QPointF>
#include <QRectF>

struct LutPlotGeometry {
    static constexpr double kMarginPx = 20;
    static constexpr double kPosterPlotShare = 0.9;    // of the inner width, while posterize is on
    static constexpr double kColumnStartShare = 0.03;  // the column, from the curve area's right edge
    static constexpr double kColumnEndShare = 0.10;

    double width = 0;
    double height = 0;
    bool posterize = false;

    double innerWidth() const { return width - 2 * kMarginPx; }
    double plotWidth() const { return posterize ? innerWidth() * kPosterPlotShare : innerWidth(); } // W
    double plotHeight() const { return height - 2 * kMarginPx; }                                    // H
    QRectF plotRect() const { return {kMarginPx, kMarginPx, plotWidth(), plotHeight()}; }

    // Pointer pixels to curve units and back; not clamped (a margin lies outside 0..1).
    QPointF toCurve(QPointF pixel) const;
    QPointF toPixel(QPointF curve) const;

    // The grade flags' strip below the plot.
    bool inGradeStrip(QPointF pixel) const { return pixel.y() >= height - kMarginPx; }
    // Only while posterize is on: right of the curve area, between the top and bottom margins.
    bool inPosterColumn(QPointF pixel) const;
    // The painted column, in pixels.
    QRectF posterColumn() const;
    // The level a pointer in the column stands for, 0..1.
    double columnLevel(QPointF pixel) const;
};

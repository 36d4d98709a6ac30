// The plot's geometry: 20-pixel margins, the curve area narrowed for the posterize column, and
// which pixels belong to the column and the grade strip.

#include "colour/lut_plot_geometry.h"

#include <gtest/gtest.h>

TEST(LutPlotGeometry, MapsPixelsToCurveUnitsAndPlacesTheColumn)
{
    // With 20-pixel margins, 440 × 240 leaves a 400 × 200 plot. Y is flipped: pixel (220, 70)
    // gives x = (220 − 20) / 400 = 0.5 and y = (220 − 70) / 200 = 0.75.
    const LutPlotGeometry plain{440, 240, false};
    EXPECT_EQ(plain.plotWidth(), 400);
    EXPECT_EQ(plain.plotHeight(), 200);
    EXPECT_EQ(plain.toCurve({20, 220}), QPointF(0, 0));
    EXPECT_EQ(plain.toCurve({220, 70}), QPointF(0.5, 0.75));
    EXPECT_EQ(plain.toCurve({10, 20}), QPointF(-0.025, 1)) << "the margin lies outside the curve";
    EXPECT_EQ(plain.toPixel({0.5, 0.75}), QPointF(220, 70));
    EXPECT_FALSE(plain.inPosterColumn({430, 100})) << "no column while posterize is off";
    EXPECT_TRUE(plain.inGradeStrip({100, 220}));
    EXPECT_FALSE(plain.inGradeStrip({100, 219.5}));

    // Posterize narrows the curve area to 360. The column's hit area starts just past x = 380,
    // left of the drawn rectangle at 392, and spans the plot's height.
    const LutPlotGeometry poster{440, 240, true};
    EXPECT_DOUBLE_EQ(poster.plotWidth(), 360);
    EXPECT_EQ(poster.toCurve({200, 120}), QPointF(0.5, 0.5));
    EXPECT_EQ(poster.posterColumn(), QRectF(QPointF(392, 20), QPointF(420, 220)));
    const struct {
        QPointF p;
        bool inside;
    } hits[] = {{{380.5, 20}, true}, {{380, 100}, false}, {{400, 19.5}, false}, {{400, 220}, true}, {{435, 221}, false}};
    for (const auto &h : hits)
        EXPECT_EQ(poster.inPosterColumn(h.p), h.inside) << h.p.x() << ", " << h.p.y();
    // The column's level follows the curve's y mapping. A pixel above the plot clamps to 1.
    EXPECT_EQ(poster.columnLevel({400, 70}), 0.75);
    EXPECT_EQ(poster.columnLevel({400, 5}), 1.0);
}

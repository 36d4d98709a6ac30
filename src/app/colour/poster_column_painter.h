#pragma once
// Paints the posterize column beside the curve: each region in its colour ("Original" as a dark
// checkerboard), zebra regions with a preview of their stripes, a line at each threshold, a dotted
// guide from each interior point of the current curve, and the region being edited outlined.
// The stripe and checker tiles are made once per size and pixel ratio.

#include "colour/lut_editor_state.h"
#include "colour/lut_plot_geometry.h"

#include <QHash>
#include <QtGlobal>
#include <QPixmap>

class QPainter;

class PosterColumnPainter {
public:
    static constexpr double kCheckerPx = 6;
    static constexpr double kZebraScale = 2.2; // pixels per step of the zebra's width and repeat

    void paint(QPainter &p, const LutEditorState &state, const LutPlotGeometry &geometry, qreal ratio);

    // Stripe period and width in pixels for the zebra's repeat and width.
    static double stripePeriod(int repeat);
    static double stripeWidth(int width, int repeat);

private:
    const QPixmap &_checker(qreal ratio);
    const QPixmap &_stripes(int type, int width, int repeat, qreal ratio);

    QPixmap _checkerTile;
    QHash<quint64, QPixmap> _stripeTiles; // by type, width, repeat and ratio
};

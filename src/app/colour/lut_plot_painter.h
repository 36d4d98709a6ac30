#pragma once
// Paints the curve editor's plot: the grid, the dimmed curves of the other channels and the grade
// marks from a layer kept between frames (redrawn only when its size, pixel ratio or one of those
// changes), then what a point drag moves: the current curve with its points and the posterize column,
// and the grade flags below the plot.

#include "poster_column_painter.h"

#include "colour/lut_editor_state.h"
#include "colour/lut_plot_geometry.h"

#include <QPixmap>

#include <array>
#include <vector>

class QPainter;

class LutPlotPainter {
public:
    static constexpr int kCurveSamples = 101;
    static constexpr double kPointRadiusPx = 5;

    void paint(QPainter &painter, const LutEditorState &state, const LutPlotGeometry &geometry, qreal ratio);

    // How often the kept layer has been redrawn.
    int layerRenders() const { return _layerRenders; }

    static QColor channelColour(CurveChannel channel);

private:
    struct LayerKey {
        QSize size;
        qreal ratio = 0;
        bool posterize = false;
        // The curves drawn dimmed: empty for the current channel and for any channel lying exactly
        // under it (linked copies), which the current curve covers anyway.
        std::array<std::vector<QPointF>, 4> dimmed;
        std::vector<double> grade; // levels and blends, then the zone dragged (0 none, 1, 2)
        bool operator==(const LayerKey &) const = default;
    };

    LayerKey _layerKey(const LutEditorState &state, const LutPlotGeometry &geometry, qreal ratio) const;
    void _renderLayer(const LayerKey &key, const LutEditorState &state, const LutPlotGeometry &geometry);
    void _paintGradeLines(QPainter &p, const LutEditorState &state, const LutPlotGeometry &geometry) const;
    void _paintGradeFlags(QPainter &p, const LutEditorState &state, const LutPlotGeometry &geometry) const;
    void _paintCurrent(QPainter &p, const LutEditorState &state, const LutPlotGeometry &geometry) const;

    QPixmap _layer;
    LayerKey _key;
    int _layerRenders = 0;
    PosterColumnPainter _column;
};

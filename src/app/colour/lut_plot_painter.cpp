#include "lut_plot_painter.h"

#include "controls/theme_palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFineGrid = 0.05;
constexpr int kStrongEvery = 4; // every fourth fine line: 0.2
constexpr qreal kCurvePen = 2;
constexpr qreal kDimmedOpacity = 0.5;
constexpr qreal kFlagHalfWidthPx = 5;
constexpr qreal kFlagHeightPx = 9;

// The curve sampled across the plot, each value clamped to [0, 1].
QPolygonF curvePolygon(const MonotonicSpline &spline, const LutPlotGeometry &geometry)
{
    QPolygonF polygon;
    polygon.reserve(LutPlotPainter::kCurveSamples);
    for (int i = 0; i < LutPlotPainter::kCurveSamples; ++i) {
        const double x = double(i) / (LutPlotPainter::kCurveSamples - 1);
        const double y = spline.evaluate(x);
        // Two points on one x leave the spline without a slope there: skip what it cannot say.
        if (std::isfinite(y))
            polygon << geometry.toPixel({x, std::clamp(y, 0.0, 1.0)});
    }
    return polygon;
}

void drawCurve(QPainter &p, const MonotonicSpline *spline, const LutPlotGeometry &geometry, const QColor &colour)
{
    if (!spline)
        return;
    p.setPen(QPen(colour, kCurvePen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(curvePolygon(*spline, geometry));
}

} // namespace

QColor LutPlotPainter::channelColour(CurveChannel channel)
{
    switch (channel) {
    case CurveChannel::Y: return theme::lutEditor::curveY;
    case CurveChannel::R: return theme::lutEditor::curveR;
    case CurveChannel::G: return theme::lutEditor::curveG;
    case CurveChannel::B: return theme::lutEditor::curveB;
    }
    return theme::lutEditor::curveY;
}

LutPlotPainter::LayerKey LutPlotPainter::_layerKey(const LutEditorState &state, const LutPlotGeometry &geometry,
                                                   qreal ratio) const
{
    LayerKey key;
    key.size = QSize(int(geometry.width), int(geometry.height));
    key.ratio = ratio;
    key.posterize = geometry.posterize;
    const CurveChannel current = state.curves.current();
    const std::vector<QPointF> currentPoints = state.curves.channel(current).validPoints();
    for (CurveChannel c : kCurveChannels) {
        if (c == current)
            continue;
        std::vector<QPointF> points = state.curves.channel(c).validPoints();
        if (points != currentPoints)
            key.dimmed[size_t(c)] = std::move(points);
    }
    return key;
}

void LutPlotPainter::_renderLayer(const LayerKey &key, const LutEditorState &state, const LutPlotGeometry &geometry)
{
    _layer = QPixmap(key.size * key.ratio);
    _layer.setDevicePixelRatio(key.ratio);
    _layer.fill(Qt::transparent);
    ++_layerRenders;

    QPainter p(&_layer);
    const QRectF plot = geometry.plotRect();
    p.fillRect(plot, theme::lutEditor::plotFace);
    const int lines = int(std::lround(1 / kFineGrid));
    for (int i = 0; i <= lines; ++i) {
        const bool strong = i % kStrongEvery == 0;
        p.setPen(QPen(strong ? theme::lutEditor::gridStrong : theme::lutEditor::gridFine, 1));
        const double f = i * kFineGrid;
        const double x = std::round(plot.left() + f * plot.width()) + 0.5;
        const double y = std::round(plot.top() + (1 - f) * plot.height()) + 0.5;
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(kDimmedOpacity);
    for (CurveChannel c : kCurveChannels) {
        if (!key.dimmed[size_t(c)].empty())
            drawCurve(p, state.curves.spline(c), geometry, channelColour(c));
    }
}

void LutPlotPainter::paint(QPainter &painter, const LutEditorState &state, const LutPlotGeometry &geometry, qreal ratio)
{
    LayerKey key = _layerKey(state, geometry, ratio);
    if (_layer.isNull() || !(key == _key)) {
        _renderLayer(key, state, geometry);
        _key = std::move(key);
    }
    painter.drawPixmap(QPointF(0, 0), _layer);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (geometry.posterize)
        _column.paint(painter, state, geometry, ratio);
    if (state.grade)
        _paintGrade(painter, state, geometry);
    _paintCurrent(painter, state, geometry);
    painter.restore();
}

void LutPlotPainter::_paintGrade(QPainter &p, const LutEditorState &state, const LutPlotGeometry &geometry) const
{
    const GradeBoundaries &grade = *state.grade;
    const QRectF plot = geometry.plotRect();
    struct Zone {
        double level;
        double blend;
        QColor colour;
        bool dragged;
    };
    auto draggedIn = [&](std::initializer_list<GradeHandle> handles) {
        return state.gradeHandle && std::find(handles.begin(), handles.end(), *state.gradeHandle) != handles.end();
    };
    const Zone zones[] = {
        {grade.shadowLevel(), grade.shadowBlend(), theme::lutEditor::shadowZone,
         draggedIn({GradeHandle::shadowCenter, GradeHandle::shadowBlendLeft, GradeHandle::shadowBlendRight})},
        {grade.midLevel(), grade.midBlend(), theme::lutEditor::midZone,
         draggedIn({GradeHandle::midCenter, GradeHandle::midBlendLeft, GradeHandle::midBlendRight})},
    };
    const double flagBase = geometry.height - LutPlotGeometry::kMarginPx / 2 + kFlagHeightPx / 2;
    for (const Zone &z : zones) {
        QColor colour = z.colour;
        colour.setAlphaF(z.dragged ? 1.0f : 0.6f);
        auto xAt = [&](double v) { return plot.left() + v * plot.width(); };
        auto flag = [&](double v, qreal scale) {
            const double x = xAt(v);
            QPainterPath path;
            path.moveTo(x, flagBase - kFlagHeightPx * scale);
            path.lineTo(x + kFlagHalfWidthPx * scale, flagBase);
            path.lineTo(x - kFlagHalfWidthPx * scale, flagBase);
            path.closeSubpath();
            p.fillPath(path, colour);
        };
        p.setPen(QPen(colour, 1.5));
        p.drawLine(QPointF(xAt(z.level), plot.top()), QPointF(xAt(z.level), plot.bottom()));
        flag(z.level, 1);
        p.setPen(QPen(colour, 1, Qt::DotLine));
        for (double v : {z.level - z.blend, z.level + z.blend}) {
            if (v < 0 || v > 1)
                continue;
            p.drawLine(QPointF(xAt(v), plot.top()), QPointF(xAt(v), plot.bottom()));
            flag(v, 0.7);
        }
    }
}

void LutPlotPainter::_paintCurrent(QPainter &p, const LutEditorState &state, const LutPlotGeometry &geometry) const
{
    const CurveChannel current = state.curves.current();
    const QColor colour = channelColour(current);
    drawCurve(p, state.curves.spline(current), geometry, colour);

    const CurveSlots &shown = state.curves.channel(current);
    const std::optional<int> selected = state.curves.selected();
    p.setPen(QPen(theme::lutEditor::pointRim, 1.5));
    for (int i = 0; i < shown.size(); ++i) {
        if (CurveSlots::isFree(shown[i]))
            continue;
        p.setBrush(selected == i ? colour.lighter(160) : colour.darker(115));
        const qreal r = selected == i ? kPointRadiusPx + 1 : kPointRadiusPx;
        p.drawEllipse(geometry.toPixel(shown[i]), r, r);
    }
}

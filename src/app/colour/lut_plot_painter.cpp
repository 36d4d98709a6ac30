/*
 * Paints the curve plot in two parts: an opaque pixmap of the curve area (grid, dimmed curves of
 * the other channels, grade lines), and per-frame drawing over it (posterize column, grade flags,
 * current curve and its points). _layerKey gathers everything the pixmap depends on, and paint
 * rebuilds it through _renderLayer only when that key differs from the one kept. Both grade
 * drawings take their positions and tints from zoneMarks, so lines and flags always agree.
 */
#include "lut_plot_painter.h"

#include "controls/theme_palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kFineGrid = 0.05;
// With kFineGrid 0.05 there are lines at i = 0 to 20, and i = 0, 4, 8, 12, 16, 20 give the strong
// ones at 0, 0.2, ..., 1.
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
        // 101 samples step x by 0.01 from 0 to 1.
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
    // Reached only for a channel outside the enum.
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
    // Points are compared by value, so a linked channel leaves the dimmed set, and the key
    // changes, as soon as it stops matching the current one.
    const std::vector<QPointF> currentPoints = state.curves.channel(current).validPoints();
    for (CurveChannel c : kCurveChannels) {
        if (c == current)
            continue;
        std::vector<QPointF> points = state.curves.channel(c).validPoints();
        if (points != currentPoints)
            key.dimmed[size_t(c)] = std::move(points);
    }
    if (const auto &g = state.grade) {
        const std::optional<GradeHandle> h = state.gradeHandle;
        // Handles up to shadowBlendRight belong to the shadows zone (1), all later ones to
        // midtones (2), the same split zoneMarks uses for tints.
        const double dragged = !h ? 0 : *h <= GradeHandle::shadowBlendRight ? 1 : 2;
        key.grade = {g->shadowLevel(), g->shadowBlend(), g->midLevel(), g->midBlend(), dragged};
    }
    return key;
}

void LutPlotPainter::_renderLayer(const LayerKey &key, const LutEditorState &state, const LutPlotGeometry &geometry)
{
    // Only the curve area, and opaque: blitting it each frame is then a plain copy.
    const QRectF plot = geometry.plotRect();
    // Sizes round up so a fractional plot still fits; a 100.5 x 80 plot at ratio 2 gives a 202 x
    // 160 pixmap.
    const QSize area(int(std::ceil(plot.width())), int(std::ceil(plot.height())));
    _layer = QPixmap(area * key.ratio);
    _layer.setDevicePixelRatio(key.ratio);
    _layer.fill(theme::lutEditor::plotFace);
    ++_layerRenders;

    QPainter p(&_layer);
    // The translation lets the layer be drawn in widget coordinates, the ones geometry.toPixel
    // returns.
    p.translate(-plot.topLeft());
    // Rounding gives exactly 20 despite 1 / 0.05 not being exact in floating point.
    const int lines = int(std::lround(1 / kFineGrid));
    for (int i = 0; i <= lines; ++i) {
        const bool strong = i % kStrongEvery == 0;
        p.setPen(QPen(strong ? theme::lutEditor::gridStrong : theme::lutEditor::gridFine, 1));
        const double f = i * kFineGrid;
        // Rounding and then adding 0.5 puts each 1-pixel line on a pixel centre, so it stays
        // sharp.
        const double x = std::round(plot.left() + f * plot.width()) + 0.5;
        const double y = std::round(plot.top() + (1 - f) * plot.height()) + 0.5;
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(kDimmedOpacity);
    for (CurveChannel c : kCurveChannels) {
        // The choice comes from the key, so what is drawn always matches what the layer is keyed
        // on.
        if (!key.dimmed[size_t(c)].empty())
            drawCurve(p, state.curves.spline(c), geometry, channelColour(c));
    }
    p.setOpacity(1);
    if (state.grade)
        _paintGradeLines(p, state, geometry);
}

void LutPlotPainter::paint(QPainter &painter, const LutEditorState &state, const LutPlotGeometry &geometry, qreal ratio)
{
    LayerKey key = _layerKey(state, geometry, ratio);
    // isNull covers the first paint, before any layer exists.
    if (_layer.isNull() || !(key == _key)) {
        _renderLayer(key, state, geometry);
        _key = std::move(key);
    }
    // The layer goes back at the plot rectangle's corner, undoing the translation used while it
    // was rendered.
    painter.drawPixmap(geometry.plotRect().topLeft(), _layer);

    // save and restore keep antialiasing from leaking into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (geometry.posterize)
        _column.paint(painter, state, geometry, ratio);
    if (state.grade)
        _paintGradeFlags(painter, state, geometry);
    _paintCurrent(painter, state, geometry);
    painter.restore();
}

namespace {

// One zone's marks: its level and level +/- blend, in its colour, brighter while it is dragged.
struct ZoneMarks {
    double level;
    double blend;
    QColor colour;
};

std::array<ZoneMarks, 2> zoneMarks(const LutEditorState &state)
{
    const GradeBoundaries &grade = *state.grade;
    const std::optional<GradeHandle> h = state.gradeHandle;
    auto tint = [](QColor colour, bool dragged) {
        colour.setAlphaF(dragged ? 1.0f : 0.6f);
        return colour;
    };
    // Handles up to shadowBlendRight light the shadows zone and those from midCenter on light
    // midtones, matching the dragged value in _layerKey.
    return {{{grade.shadowLevel(), grade.shadowBlend(), tint(theme::lutEditor::shadowZone, h && *h <= GradeHandle::shadowBlendRight)},
             {grade.midLevel(), grade.midBlend(), tint(theme::lutEditor::midZone, h && *h >= GradeHandle::midCenter)}}};
}

} // namespace

void LutPlotPainter::_paintGradeLines(QPainter &p, const LutEditorState &state, const LutPlotGeometry &geometry) const
{
    const QRectF plot = geometry.plotRect();
    for (const ZoneMarks &z : zoneMarks(state)) {
        auto line = [&](double v) {
            const double x = plot.left() + v * plot.width();
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        };
        p.setPen(QPen(z.colour, 1.5));
        line(z.level);
        p.setPen(QPen(z.colour, 1, Qt::DotLine));
        // Blend marks outside the plot are skipped: level 0.1 with blend 0.2 draws only the mark
        // at 0.3.
        for (double v : {z.level - z.blend, z.level + z.blend}) {
            if (v >= 0 && v <= 1)
                line(v);
        }
    }
}

void LutPlotPainter::_paintGradeFlags(QPainter &p, const LutEditorState &state, const LutPlotGeometry &geometry) const
{
    const QRectF plot = geometry.plotRect();
    // A 9-pixel flag with its base here has its tip at height - margin / 2 - 4.5, so it is centred
    // in the bottom margin.
    const double base = geometry.height - LutPlotGeometry::kMarginPx / 2 + kFlagHeightPx / 2;
    for (const ZoneMarks &z : zoneMarks(state)) {
        auto flag = [&](double v, qreal scale) {
            const double x = plot.left() + v * plot.width();
            QPainterPath path;
            path.moveTo(x, base - kFlagHeightPx * scale);
            path.lineTo(x + kFlagHalfWidthPx * scale, base);
            path.lineTo(x - kFlagHalfWidthPx * scale, base);
            path.closeSubpath();
            p.fillPath(path, z.colour);
        };
        flag(z.level, 1);
        // Blend flags are drawn at 0.7 of the level flag's size and, like the lines, only inside
        // [0, 1].
        for (double v : {z.level - z.blend, z.level + z.blend}) {
            if (v >= 0 && v <= 1)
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
        // Free slots are skipped but i still counts every slot, so it compares with the selected
        // slot index.
        if (CurveSlots::isFree(shown[i]))
            continue;
        p.setBrush(selected == i ? colour.lighter(160) : colour.darker(115));
        // The selected point is drawn larger (radius 6 instead of 5) and lighter.
        const qreal r = selected == i ? kPointRadiusPx + 1 : kPointRadiusPx;
        p.drawEllipse(geometry.toPixel(shown[i]), r, r);
    }
}

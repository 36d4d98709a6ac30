// One frame of the shape canvas while a corner of send 1's picture is dragged: the geometry
// recomputed from the values, a 9 x 9 mesh, a 33 x 33 warp LUT preview, four text boxes, drawn at
// the size of a 1200 x 800 window's whole width (target: at most 4 ms a frame).

#include "sends/shape_scene.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

WarpLutPreview wavyPreview(int m)
{
    WarpLutPreview lut;
    lut.gridSize = m;
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            const double u = double(j) / (m - 1), v = double(i) / (m - 1);
            lut.points.emplace_back(0.1 + 0.8 * u + 0.02 * std::sin(6 * v), 0.1 + 0.8 * v + 0.02 * std::cos(6 * u));
        }
    }
    return lut;
}

void BM_ShapeCanvasFrameWhileDraggingACorner(benchmark::State &state)
{
    const QSizeF frame(1200, 675);
    QImage image(frame.toSize(), QImage::Format_ARGB32_Premultiplied);
    ShapeValues values;
    values.meshSize = 9;
    for (std::size_t k = 0; k < 81; ++k)
        values.mesh[k] = QPointF(double(k % 9) * 3, double(k / 9) * -2);
    values.keyH = 40;
    const std::optional<WarpLutPreview> lut = wavyPreview(33);

    ShapeScene scene;
    scene.frame = frame;
    scene.full = true;
    scene.tool = ShapeTool::move; // the LUT's whole grid drawn, the mesh too
    scene.lut = &lut;
    scene.lutGeneration = 1; // the preview arrives every 66 ms at most; a drag's frames fall between
    for (int r = 1; r <= 4; ++r)
        scene.texts.emplace_back(r, TextRegion{QStringLiteral("Caption %1\nsecond line").arg(r), 200.0 * r, 150.0 * r, 48});
    scene.active = {ShapeTarget::Kind::corner, 2};

    int step = 0;
    for (auto _ : state) {
        values.scaleX = 0.6 + 0.001 * (step % 200);
        values.scaleY = 0.7 + 0.001 * (step % 150);
        ++step;
        scene.geo = shape_geometry::computeGeo(values, frame, true);
        QPainter painter(&image);
        paintShapeScene(painter, scene);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ShapeCanvasFrameWhileDraggingACorner)->Unit(benchmark::kMillisecond);

} // namespace

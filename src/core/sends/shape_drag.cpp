/*
 * Turns pointer positions on the shape canvas into handle hits and new parameter values. Every
 * function is stateless: geometry comes in as a Geo from shape_geometry, results are clamped to
 * the ranges in shape_protocol, and positions and boxes convert between canvas pixels and the
 * device's frame pixels through kFrameWidthPx and kFrameHeightPx.
 */
#include "shape_drag.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace shape_protocol;
using shape_geometry::bil;
using shape_geometry::rotate;

namespace shape_drag {

namespace {

bool within(QPointF a, QPointF b, double radius)
{
    // Strictly inside: a point exactly at the radius misses.
    return std::hypot(a.x() - b.x(), a.y() - b.y()) < radius;
}

} // namespace

ShapeTarget hitTest(const Geo &geo, QPointF p, QSizeF frame, bool full, ShapeTool tool)
{
    using Kind = ShapeTarget::Kind;
    const double r = shape_geometry::hitRadius(frame);
    // The rotation handle, mesh points (warp tool only) and lens centre are tried only in full
    // mode, then edge midpoints, then corners; the first hit wins, so a rotation handle over a
    // corner takes the tap.
    if (full && within(p, geo.rotHandle, r))
        return {Kind::rot, 0};
    if (full && tool == ShapeTool::warp) {
        for (std::size_t k = 0; k < geo.mesh.size(); ++k) {
            if (within(p, geo.mesh[k], r))
                return {Kind::mesh, int(k)};
        }
    }
    if (full && within(p, geo.lensCentre, r))
        return {Kind::lens, 0};
    for (int i = 0; i < 4; ++i) {
        if (within(p, geo.edgeMids[std::size_t(i)], r))
            return {Kind::edge, i};
    }
    for (int i = 0; i < 4; ++i) {
        if (within(p, geo.outer[std::size_t(i)], r))
            return {Kind::corner, i};
    }
    // Nothing within reach gives a default-constructed target.
    return {};
}

QPointF bodyPosition(QPointF startPosition, QPointF delta, QSizeF frame, double scaleX, double scaleY)
{
    // The delta is divided by frame size times (scale + 1); for a 800 px wide frame at scaleX 1, a
    // 160 px drag moves posX by 160 / 1600 = 0.1. The result is clamped to 0..1.
    const double sx = std::clamp(scaleX, kMinScale, kMaxScale), sy = std::clamp(scaleY, kMinScale, kMaxScale);
    return {std::clamp(startPosition.x() + delta.x() / (frame.width() * (sx + 1)), 0.0, 1.0),
            std::clamp(startPosition.y() + delta.y() / (frame.height() * (sy + 1)), 0.0, 1.0)};
}

double rotationAt(QPointF p, QPointF centre)
{
    // atan2 runs in canvas coordinates with y pointing down. A handle above the centre gives -90,
    // and 90 - (-90) = 180; one to the right gives 90. The double fmod folds negatives into range,
    // so -45 becomes 315.
    const double degrees = std::atan2(p.y() - centre.y(), p.x() - centre.x()) * 180 / std::numbers::pi;
    return std::fmod(std::fmod(90 - degrees, 360) + 360, 360);
}

double cropAt(const Geo &geo, int edge, QPointF p)
{
    // uv places the pointer in the shape's unit square; each edge reads its distance from its own
    // side, clamped to 0..kMaxCrop.
    const QPointF uv = shape_geometry::invMap(geo, p);
    switch (edge) {
    case 0: return std::clamp(uv.y(), 0.0, kMaxCrop);
    case 1: return std::clamp(1 - uv.x(), 0.0, kMaxCrop);
    case 2: return std::clamp(1 - uv.y(), 0.0, kMaxCrop);
    default: return std::clamp(uv.x(), 0.0, kMaxCrop);
    }
}

QPointF cornerScale(const Geo &geo, QPointF p, QSizeF frame)
{
    const QPointF q = shape_geometry::unrot(geo, p);
    // q is read as the pointer's offset from the centre, so twice its size over the frame is the
    // scale; an offset of 400 px on an 800 px wide frame gives 1.0.
    return {std::clamp(2 * std::abs(q.x()) / frame.width(), kMinScale, kMaxScale),
            std::clamp(2 * std::abs(q.y()) / frame.height(), kMinScale, kMaxScale)};
}

QPoint lensAt(const Geo &geo, QPointF p)
{
    const QPointF q = shape_geometry::unrot(geo, p);
    // The unrotated offset is converted from the shape's drawn size to frame pixels, clamped to
    // the lens limits, then rounded.
    return {int(std::lround(std::clamp(q.x() / geo.w * kFrameWidthPx, -kLensMaxXPx, kLensMaxXPx))),
            int(std::lround(std::clamp(q.y() / geo.h * kFrameHeightPx, -kLensMaxYPx, kLensMaxYPx)))};
}

MeshPointEdit meshPointAt(const Geo &geo, int meshSize, int k, QPointF p)
{
    // A mesh size below 2 is taken as 2 so n - 1 is never zero. k is row-major: with n = 3, k = 5
    // gives row 1, column 2.
    const int n = std::max(meshSize, 2);
    MeshPointEdit edit;
    edit.row = k / n;
    edit.column = k % n;
    // base is the point's rest position, found bilinearly in the cropped quad; the offset is the
    // pointer minus base, rotated back by theta and scaled to frame pixels.
    const QPointF base = bil(geo.cropped, double(edit.column) / (n - 1), double(edit.row) / (n - 1));
    const QPointF q = rotate(p - base, -geo.theta);
    edit.offset = QPointF(q.x() / geo.w * kFrameWidthPx, q.y() / geo.h * kFrameHeightPx);
    return edit;
}

QPointF textPosition(QPointF start, QPointF delta, QSizeF frame)
{
    // Text clamps to kTextMaxXPx and kTextMaxYPx, sprites to the frame itself.
    return {std::clamp(start.x() + delta.x() / frame.width() * kFrameWidthPx, 0.0, kTextMaxXPx),
            std::clamp(start.y() + delta.y() / frame.height() * kFrameHeightPx, 0.0, kTextMaxYPx)};
}

QPointF spritePosition(QPointF start, QPointF delta, QSizeF frame)
{
    return {std::clamp(start.x() + delta.x() / frame.width() * kFrameWidthPx, 0.0, kFrameWidthPx),
            std::clamp(start.y() + delta.y() / frame.height() * kFrameHeightPx, 0.0, kFrameHeightPx)};
}

QRectF textBox(const TextRegion &region, QSizeF frame)
{
    const QStringList lines = region.string.split(QLatin1Char('\n'));
    // Starting at 1 gives empty text a one-character box.
    qsizetype longest = 1;
    for (const QString &line : lines)
        longest = std::max(longest, line.size());
    // Example at size 48: "Hi\nthere" is 5 characters by 2 lines, so 5 * 48 * 0.55 = 132 by 2 * 48
    // * 1.2 = 115.2 frame pixels, scaled to the canvas. Each side is at least kBoxMinPx, and sizes
    // of 0 or less use kDefaultTextSize.
    const double s = region.size > 0 ? region.size : kDefaultTextSize;
    const double W = frame.width(), H = frame.height();
    return {region.x / kFrameWidthPx * W, region.y / kFrameHeightPx * H,
            std::max(kBoxMinPx, double(longest) * s * kCharWidthEm / kFrameWidthPx * W),
            std::max(kBoxMinPx, double(lines.size()) * s * kLineHeightEm / kFrameHeightPx * H)};
}

QRectF spriteBox(QPointF position, QSizeF spriteSize, QSizeF frame)
{
    const double W = frame.width(), H = frame.height();
    // A sprite size below 1 is taken as unknown and drawn at kUnknownSpriteSizePx.
    const double w = spriteSize.width() >= 1 ? spriteSize.width() : kUnknownSpriteSizePx;
    const double h = spriteSize.height() >= 1 ? spriteSize.height() : kUnknownSpriteSizePx;
    return {position.x() / kFrameWidthPx * W, position.y() / kFrameHeightPx * H, std::max(kBoxMinPx, w / kFrameWidthPx * W),
            std::max(kBoxMinPx, h / kFrameHeightPx * H)};
}

QRectF tapArea(const QRectF &box)
{
    // Grows the box by kBoxSlackPx on every side.
    return box.adjusted(-kBoxSlackPx, -kBoxSlackPx, kBoxSlackPx, kBoxSlackPx);
}

} // namespace shape_drag

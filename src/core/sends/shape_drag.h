#pragma once
// The shape canvas's editing rules as pure functions: which handle lies under the pointer, and what
// each kind of drag makes of the pointer position. The canvas stores and sends what they return.

#include "shape_geometry.h"
#include "shape_target.h"

#include <QPoint>
#include <QRectF>

enum class ShapeTool { move, warp };

struct MeshPointEdit {
    int column = 0;
    int row = 0;
    QPointF offset; // frame pixels, as stored; sent rounded
};

namespace shape_drag {

inline constexpr double kBoxMinPx = 12;
inline constexpr double kBoxSlackPx = 6; // boxes take taps this far outside their edges
inline constexpr double kCharWidthEm = 0.55;
inline constexpr double kLineHeightEm = 1.2;
inline constexpr double kDefaultTextSize = 48;
inline constexpr double kUnknownSpriteSizePx = 160;

// Handles in the order they are tried, the first within the hit radius wins (transform mode).
ShapeTarget hitTest(const Geo &geo, QPointF p, QSizeF frame, bool full, ShapeTool tool);

QPointF bodyPosition(QPointF startPosition, QPointF delta, QSizeF frame, double scaleX, double scaleY);
// Degrees 0..360: 180 with the handle straight above the centre.
double rotationAt(QPointF p, QPointF centre);
// The crop value the edge takes: edge 0 top, 1 right, 2 bottom, 3 left.
double cropAt(const Geo &geo, int edge, QPointF p);
// Symmetric about the centre, ignoring keystone and shear.
QPointF cornerScale(const Geo &geo, QPointF p, QSizeF frame);
// Lens centre in frame pixels, rounded to whole pixels as the device takes it.
QPoint lensAt(const Geo &geo, QPointF p);
MeshPointEdit meshPointAt(const Geo &geo, int meshSize, int k, QPointF p);
// Text positions may go to twice the frame; sprite positions stay within it.
QPointF textPosition(QPointF start, QPointF delta, QSizeF frame);
QPointF spritePosition(QPointF start, QPointF delta, QSizeF frame);

QRectF textBox(const TextRegion &region, QSizeF frame);
QRectF spriteBox(QPointF position, QSizeF spriteSize, QSizeF frame);
// A box with the tap slack around it.
QRectF tapArea(const QRectF &box);

} // namespace shape_drag

#pragma once
// Where the picture of a send lies in the canvas frame, computed from its shape values: the outer
// and cropped quads, the handles, the mesh points; the inverse maps drags need; and the hit test
// that names the handle under the pointer. Everything is in frame pixels (the canvas's 16:9 area).

#include "shape_values.h"

#include <QPointF>
#include <QSizeF>

#include <array>
#include <vector>

using Quad = std::array<QPointF, 4>; // top-left, top-right, bottom-right, bottom-left

struct Geo {
    QPointF centre;
    double theta = 0; // radians, clockwise on screen
    double w = 0;     // scaled picture size
    double h = 0;
    Quad outer;
    Quad cropped;
    std::array<QPointF, 4> edgeMids; // top, right, bottom, left crop edges
    std::vector<QPointF> mesh;       // n x n points, none below 2
    QPointF rotHandle;
    QPointF lensCentre;
};

namespace shape_geometry {

inline constexpr double kRotHandleDistancePx = 26;
inline constexpr double kHitRadiusFraction = 0.03; // of the frame width ...
inline constexpr double kMinHitRadiusPx = 14;      // ... at least this

// Bilinear map of (u, v) in 0..1 over a quad.
QPointF bil(const Quad &q, double u, double v);
// R(theta) applied to a vector.
QPointF rotate(QPointF v, double theta);

// `full`: the features of send 1 (rotation, lens, mesh); elsewhere rotation is taken as upright.
Geo computeGeo(const ShapeValues &values, QSizeF frame, bool full);
// A point in the picture's own axes, relative to its centre.
QPointF unrot(const Geo &geo, QPointF p);
// Where a point lies in the unwarped, uncropped picture (0..1 across it).
QPointF invMap(const Geo &geo, QPointF p);

double hitRadius(QSizeF frame);

} // namespace shape_geometry

/*
 * Places a send's picture in frame pixels. computeGeo scales and positions the frame-sized
 * picture, bends its corners by keystone and shear, and rotates them about the centre. It then
 * crops and lays the mesh by bilinear lookup inside that quad. unrot and invMap undo only the move
 * and rotation, so a drag point can be read in the picture's own axes.
 */
#include "shape_geometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace shape_protocol;

namespace shape_geometry {

// u runs along the top and bottom edges and v between them: (0, 0) gives q[0], (1, 1) gives q[2],
// and (0.5, 0.5) gives the mean of the four corners.
QPointF bil(const Quad &q, double u, double v)
{
    const QPointF top = q[0] + (q[1] - q[0]) * u;
    const QPointF bottom = q[3] + (q[2] - q[3]) * u;
    return top + (bottom - top) * v;
}

QPointF rotate(QPointF v, double theta)
{
    const double c = std::cos(theta), s = std::sin(theta);
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

Geo computeGeo(const ShapeValues &values, QSizeF frame, bool full)
{
    const double W = frame.width(), H = frame.height();
    const double sx = std::clamp(values.scaleX, kMinScale, kMaxScale);
    const double sy = std::clamp(values.scaleY, kMinScale, kMaxScale);
    Geo g;
    // The offset from the frame centre grows with the scale: posX 1 at scale 1 puts the centre at
    // W/2 + 0.5·W·2 = 1.5W, so the picture's left edge sits on the frame's right edge.
    g.centre = QPointF(W / 2 + (values.posX - 0.5) * W * (sx + 1), H / 2 + (values.posY - 0.5) * H * (sy + 1));
    const double rotation = full ? values.rotation : kDefaultRotationDeg;
    // The device's upright is 180 degrees, so 180 gives theta 0 and 90 gives pi/2; off send 1,
    // theta is always 0.
    g.theta = (kDefaultRotationDeg - rotation) * std::numbers::pi / 180;
    g.w = W * sx;
    g.h = H * sy;
    const double w = g.w, h = g.h;
    const double kh = full ? values.keyH / kFrameWidthPx * w : 0;
    const double kv = full ? values.keyV / kFrameHeightPx * h : 0;
    const double gx = full ? values.shearX / kFrameWidthPx * w : 0;
    const double gy = full ? values.shearY / kFrameHeightPx * h : 0;

    // Keystone narrows the top edge by kh at each end and shortens the left edge by kv. Shear
    // slides the top edge left and the bottom right by gx, and raises the left side and lowers the
    // right by gy, all before rotation.
    const Quad local{QPointF(-w / 2 + kh - gx, -h / 2 + kv - gy), QPointF(w / 2 - kh - gx, -h / 2 + gy),
                     QPointF(w / 2 + gx, h / 2 + gy), QPointF(-w / 2 + gx, h / 2 - kv - gy)};
    for (std::size_t i = 0; i < 4; ++i)
        g.outer[i] = g.centre + rotate(local[i], g.theta);

    const double left = std::clamp(values.cropLeft, 0.0, kMaxCrop), right = std::clamp(values.cropRight, 0.0, kMaxCrop);
    const double top = std::clamp(values.cropTop, 0.0, kMaxCrop), bottom = std::clamp(values.cropBottom, 0.0, kMaxCrop);
    g.cropped = {bil(g.outer, left, top), bil(g.outer, 1 - right, top), bil(g.outer, 1 - right, 1 - bottom),
                 bil(g.outer, left, 1 - bottom)};
    for (std::size_t i = 0; i < 4; ++i)
        g.edgeMids[i] = (g.cropped[i] + g.cropped[(i + 1) % 4]) / 2;

    const QPointF topMid = (g.outer[0] + g.outer[1]) / 2;
    const QPointF away = topMid - g.centre;
    const double length = std::hypot(away.x(), away.y());
    // A collapsed quad gives no direction, so the handle then sits straight up.
    const QPointF direction = length > 0 ? away / length : QPointF(0, -1);
    g.rotHandle = topMid + direction * kRotHandleDistancePx;

    g.lensCentre = g.centre + rotate(QPointF(values.lensX / kFrameWidthPx * w, values.lensY / kFrameHeightPx * h), g.theta);

    // Meshes of 0 or 1 point draw nothing. Point (i, j) sits on the cropped quad at u = j/(n-1), v
    // = i/(n-1), then moves by its offset, scaled from frame pixels to the picture and rotated.
    const int n = full ? std::clamp(values.meshSize, 0, kMaxMeshSize) : 0;
    if (n > 1) {
        g.mesh.reserve(std::size_t(n * n));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const QPointF offset = values.mesh[std::size_t(n * i + j)];
                g.mesh.push_back(bil(g.cropped, double(j) / (n - 1), double(i) / (n - 1))
                                 + rotate(QPointF(offset.x() / kFrameWidthPx * w, offset.y() / kFrameHeightPx * h), g.theta));
            }
        }
    }
    return g;
}

QPointF unrot(const Geo &geo, QPointF p)
{
    return rotate(p - geo.centre, -geo.theta);
}

QPointF invMap(const Geo &geo, QPointF p)
{
    const QPointF q = unrot(geo, p);
    return {q.x() / geo.w + 0.5, q.y() / geo.h + 0.5};
}

double hitRadius(QSizeF frame)
{
    // A 1920-wide frame gives 57.6 px; a 300-wide one would give 9, so 14 is used.
    return std::max(kHitRadiusFraction * frame.width(), kMinHitRadiusPx);
}

} // namespace shape_geometry

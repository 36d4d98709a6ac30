#pragma once
// The last known shape values of one send, in the units the device speaks, and the text regions the
// canvas draws over them. Everything the geometry needs to draw and edit the picture.

#include "shape_protocol.h"

#include <QPointF>
#include <QString>

#include <array>

struct TextRegion {
    QString string;
    double x = 100;
    double y = 100;
    double size = 48;
};

struct ShapeValues {
    double scaleX = 1, scaleY = 1;
    double posX = 0.5, posY = 0.5;
    double rotation = shape_protocol::kDefaultRotationDeg;
    double cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;
    double keyH = 0, keyV = 0, shearX = 0, shearY = 0;
    double barrel = 0;
    double lensX = 0, lensY = 0;
    int meshSize = 0;
    int field = 0;
    double fieldAmp = 0, wobble = 0, breathe = 0, roam = 0;
    // Offsets in frame pixels; point (row i, column j) of an n x n mesh is entry n * i + j.
    std::array<QPointF, shape_protocol::kMeshPoints> mesh{};

    // The device's warp moves on its own (so its preview must be asked for again).
    bool warpAnimates() const { return (field != 0 && fieldAmp > 0) || wobble > 0 || breathe > 0 || roam > 0; }
};

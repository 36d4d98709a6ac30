#pragma once
// What the device answers about the warp of send 1: the user mesh it holds and the LUT preview of
// where the picture lands. Replies come from outside and are checked before anything is taken from
// them; a bad one is refused with a line on the console.

#include "link/osc_value.h"
#include "shape_protocol.h"

#include <QPointF>

#include <array>
#include <optional>
#include <vector>

struct MeshReply {
    int size = 0; // clamped to 0..9
    // The first n x n offsets in frame pixels, when the reply held a full, finite list.
    std::optional<std::array<QPointF, shape_protocol::kMeshPoints>> offsets;
};

struct WarpLutPreview {
    int gridSize = 0;            // m
    std::vector<QPointF> points; // m x m, row by row, in frame units (0..1 is the whole frame)
};

// Size first, then x0, y0, x1, y1, ... A reply without a usable list keeps only its size.
std::optional<MeshReply> decodeMeshReply(const OscArgs &args);
// m, two numbers not used, blob of at least 4 m^2 bytes.
std::optional<WarpLutPreview> decodeWarpLutReply(const OscArgs &args);

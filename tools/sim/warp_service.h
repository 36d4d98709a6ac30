#pragma once
// The warp of send 1 as the device computes it: the user mesh ("shape/warp/mesh/size",
// "shape/warp/mesh/point", reported back whole as "shape/warp/mesh") and the warp LUT preview
// ("shape/warp/lut"), a small grid of where each point of the picture lands in the output frame,
// computed from the shape values the device holds. While the warp animates (a field with an
// amplitude, wobble, breathe or roam) the preview moves with time.
//
// LUT reply: "/send/1/shape/warp/lut" int m, int frame width, int frame height (the output pixels
// the positions refer to), blob of m x m entries, row by row, each little-endian int16 x then y in
// frame units x 4096 (0 .. 4096 spans the frame).

#include "sim_service.h"

#include <QByteArray>
#include <QPointF>

#include <array>
#include <functional>

class SimDevice;

namespace warp_protocol {
inline constexpr int kLutGridSize = 9;          // m: points per side of the preview grid
inline constexpr int kLutFixedOne = 4096;       // a frame unit in the LUT's fixed point
inline constexpr int kFrameWidthPx = 1920;      // geometry values are in pixels of this frame
inline constexpr int kFrameHeightPx = 1080;
inline constexpr int kMaxMeshSize = 9;
inline constexpr double kBarrelFullScale = 400; // barrel knob at full scale ...
inline constexpr double kBarrelMaxBend = 0.25;  // ... moves a picture corner this fraction further out
// The animated warp moves points by at most this fraction of its knob's value in frame pixels.
inline constexpr double kAnimationReach = 0.1;
} // namespace warp_protocol

// The shape values of send 1 that move the picture, in the units the controller sends.
struct WarpShape {
    double scaleX = 1, scaleY = 1;
    double posX = 0.5, posY = 0.5;
    double rotationDeg = 180;
    double cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;
    double keyH = 0, keyV = 0, shearX = 0, shearY = 0;
    double barrel = 0, lensX = 0, lensY = 0;
    // The animated warp: a field pattern with its amplitude, and whole-picture motion.
    int field = 0;
    double fieldAmp = 0, wobble = 0, breathe = 0, roam = 0;
    double timeS = 0; // where the animation is
    int meshSize = 0;
    // Offsets in frame pixels; point (row i, column j) of an n x n mesh is entry n * i + j.
    std::array<QPointF, warp_protocol::kMaxMeshSize * warp_protocol::kMaxMeshSize> mesh{};

    // Where the picture point (u, v), 0..1 across the cropped picture, lands, in frame units.
    QPointF map(double u, double v) const;
    bool isAnimated() const;
    // How far the animation moves the picture point (u, v) at timeS, in frame units.
    QPointF animationOffset(double u, double v) const;
};

// The LUT blob for a grid of gridSize x gridSize points.
QByteArray warpLutBlob(const WarpShape &shape, int gridSize = warp_protocol::kLutGridSize);

class WarpService : public SimService {
public:
    using Clock = std::function<double()>; // seconds

    // clock: where the animation is; the time since the service started when none is given.
    explicit WarpService(SimDevice &device, Clock clock = {});
    bool handle(const OscMessage &message) override;

    // The shape as the device holds it now.
    WarpShape shape() const;

private:
    int _meshSize() const;
    void _setMeshSize(const OscValue &size);
    void _setMeshPoint(const OscArgs &args);
    OscArgs _meshArgs() const;

    SimDevice &_device;
    Clock _clock;
    std::array<QPointF, warp_protocol::kMaxMeshSize * warp_protocol::kMaxMeshSize> _mesh{};
};

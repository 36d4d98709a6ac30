#pragma once
// The shape stage of a send as the device speaks it: the value leaves under "/send/<n>", the warp
// mesh and LUT preview messages of send 1, and the frame the pixel values refer to.

#include <QString>

namespace shape_protocol {

// Geometry values in pixels (keystone, shear, lens, mesh offsets, text and sprite positions) refer
// to an output frame of this size.
inline constexpr double kFrameWidthPx = 1920;
inline constexpr double kFrameHeightPx = 1080;
// Text positions may lie anywhere in twice the frame.
inline constexpr double kTextMaxXPx = 3840;
inline constexpr double kTextMaxYPx = 2160;

inline constexpr double kMinScale = 0.05;
inline constexpr double kMaxScale = 4;
inline constexpr double kMaxCrop = 0.95;
inline constexpr double kDefaultRotationDeg = 180; // the picture upright
inline constexpr double kLensMaxXPx = 960;
inline constexpr double kLensMaxYPx = 540;

inline constexpr int kMaxMeshSize = 9; // a mesh is n x n points, n <= 9
inline constexpr int kMeshPoints = kMaxMeshSize * kMaxMeshSize;

// Warp LUT reply: int m, two unused numbers, blob of m x m little-endian int16 x, y pairs.
inline constexpr int kLutFixedOne = 4096; // one frame width or height
inline constexpr int kLutBytesPerPoint = 4;
inline constexpr int kMaxLutGridSize = 129; // far above what the device sends; bounds the allocation

inline constexpr int kTextRegions = 4;

// Leaves under the send path.
inline const QString kScaleX = QStringLiteral("shape/scale/x");
inline const QString kScaleY = QStringLiteral("shape/scale/y");
inline const QString kPosX = QStringLiteral("shape/pos/x");
inline const QString kPosY = QStringLiteral("shape/pos/y");
inline const QString kRotation = QStringLiteral("shape/rotation");
inline const QString kCropLeft = QStringLiteral("shape/crop/left");
inline const QString kCropRight = QStringLiteral("shape/crop/right");
inline const QString kCropTop = QStringLiteral("shape/crop/top");
inline const QString kCropBottom = QStringLiteral("shape/crop/bottom");
inline const QString kKeyH = QStringLiteral("shape/warp/key_h");
inline const QString kKeyV = QStringLiteral("shape/warp/key_v");
inline const QString kShearX = QStringLiteral("shape/warp/shear_x");
inline const QString kShearY = QStringLiteral("shape/warp/shear_y");
inline const QString kBarrel = QStringLiteral("shape/warp/barrel");
inline const QString kLensX = QStringLiteral("shape/warp/lens_x");
inline const QString kLensY = QStringLiteral("shape/warp/lens_y");
inline const QString kMeshSize = QStringLiteral("shape/warp/mesh/size");
inline const QString kField = QStringLiteral("shape/warp/field");
inline const QString kFieldAmp = QStringLiteral("shape/warp/famp");
inline const QString kWobble = QStringLiteral("shape/warp/wobble");
inline const QString kBreathe = QStringLiteral("shape/warp/breathe");
inline const QString kRoam = QStringLiteral("shape/warp/roam");
inline const QString kMesh = QStringLiteral("shape/warp/mesh");
inline const QString kMeshPoint = QStringLiteral("shape/warp/mesh/point");
inline const QString kWarpLut = QStringLiteral("shape/warp/lut");

// Text regions, under the send path: "text/region/<r>/" + leaf.
inline QString textRegionLeaf(int region, const QString &leaf)
{
    return QStringLiteral("text/region/%1/%2").arg(region).arg(leaf);
}
inline const QString kTextString = QStringLiteral("string");
inline const QString kTextPosX = QStringLiteral("pos/x");
inline const QString kTextPosY = QStringLiteral("pos/y");
inline const QString kTextSize = QStringLiteral("size");

} // namespace shape_protocol

#pragma once
// How a colour-matrix wheel turns a pointer into one row of the matrix. The wheel is 96 pixels
// square; a press within 40 pixels of its centre drags the row's chroma (x, y) on a disc of radius
// 40 that spans -2..2, a press farther out drags its grey-axis gain z (-2..2) along the arc.

#include "colour/wheel_coords.h"

#include <QPointF>

namespace csc_wheel {

inline constexpr double kSidePx = 96;
inline constexpr double kDiscRadiusPx = 40;
// The disc's colours are clipped inside the arc ring (the ring plus a 2-pixel gap).
inline constexpr double kDiscClipRadiusPx = kSidePx / 2 - 11;
inline constexpr double kDiscSpan = 2; // x and y run -2..2 across the disc
inline constexpr double kZRange = 2;    // z runs -2..2 along the arc
inline constexpr double kDotRadiusPx = 8;

enum class DragMode { none, arc, disc };

// Chosen by the first contact and kept until release.
DragMode dragModeAt(QPointF fromCentre);
// The row with its grey-axis gain taken from the arc under the pointer; its chroma stays.
Gains rowForArc(const Gains &row, QPointF fromCentre);
// The row with its chroma taken from the disc under the pointer (pulled onto the rim from outside
// it); its grey-axis gain stays.
Gains rowForDisc(const Gains &row, QPointF fromCentre);

// Where the arc shows the row's z: 0 at -2, 0.5 at 0, 1 at +2.
double arcValueOf(const Gains &row);
// Where the row's dot sits from the centre on a disc of that radius (screen y down).
QPointF dotOffset(const Gains &row, double discRadius = kDiscRadiusPx);

} // namespace csc_wheel

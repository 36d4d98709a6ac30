#pragma once
// Opponent-axis coordinates in which the colour-matrix wheels move a primary: x/y span the chroma
// plane, z runs along the grey axis. Unity gains (1, 1, 1) sit at the origin.

#include <QPointF>

#include <array>

using Gains = std::array<double, 3>;       // red, green, blue; unity is 1.0
using WheelCoords = std::array<double, 3>; // x, y, z

WheelCoords rgbToWheelCoords(const Gains &gains);
Gains wheelCoordsToRgb(double x, double y, double z);

// Gains under a pointer at local position p on a wheel of wheelSize pixels; the disc spans x and y
// in [-2, 2], and a pointer outside it is pulled onto the rim in the same direction.
Gains wheelPositionToRgb(QPointF p, double wheelSize, double z);

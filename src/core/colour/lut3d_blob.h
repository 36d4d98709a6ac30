#pragma once
// The blob the device loads its imported 3D LUT from: a header with the LUT's name, then a
// 17-point lattice of 12-bit codes resampled from any .cube.

#include "colour/cube_lut.h"

#include <QByteArray>
#include <QString>

// Always lut3d_protocol::kBlobBytes long. The name keeps its first 31 characters, one byte each
// (the low 8 bits); a value that is not a number is written as full scale.
QByteArray packLut3dBlob(const CubeLut &lut, const QString &name);

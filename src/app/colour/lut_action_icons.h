#pragma once
// The icons of the Color card's LUT actions: a lattice cube, alone for the active-LUT chip, with an
// arrow leaving it for export and one entering it for import.

#include <QColor>
#include <QIcon>

enum class LutActionIcon { exportCube, importCube, activeLut };

QIcon lutActionIcon(LutActionIcon kind, QColor colour);

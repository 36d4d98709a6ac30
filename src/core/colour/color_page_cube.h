#pragma once
// A send's colour page baked into a 33-point .cube lattice: picture controls, then the R, G and B
// tone curves, then the grade zones, exactly in the device's order.

#include "colour/cube_lut.h"
#include "colour/grade_model.h"
#include "colour/monotonic_spline.h"

inline constexpr int kExportCubeSize = 33;

CubeLut composeColorCube(const GradeZones &zones, const PictureKnobs &knobs, const Lut1D &curveR, const Lut1D &curveG,
                         const Lut1D &curveB, const QString &title);

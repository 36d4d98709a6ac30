/*
 * Fills a CubeLut lattice, red index fastest, then green, then blue. Each point is the normalised
 * grid colour passed through the picture knobs, then the per-channel curves, then the grade zones.
 * A stage found neutral is skipped, and the hue turn and the grade evaluator are each prepared
 * once for all points.
 */
#include "color_page_cube.h"

#include <algorithm>

CubeLut composeColorCube(const GradeZones &zones, const PictureKnobs &knobs, const Lut1D &curveR, const Lut1D &curveG,
                         const Lut1D &curveB, const QString &title)
{
    CubeLut lut;
    lut.size = kExportCubeSize;
    lut.title = title;
    // 33 × 33 × 33 points × 3 channels = 107811 doubles.
    lut.data.resize(std::size_t(kExportCubeSize) * kExportCubeSize * kExportCubeSize * 3);
    const bool knobsNeutral = knobs.isNeutral();
    const PictureKnobs::HueTurn hueTurn = knobs.hueTurn();
    const bool zonesNeutral = std::all_of(zones.begin(), zones.end(), [](const GradeZone &z) { return z.isNeutral(); });
    const GradeEvaluator grade(zones);
    // With last = 32, index 16 maps to 0.5 and index 32 maps to 1.0.
    const double last = kExportCubeSize - 1;
    std::size_t at = 0;
    for (int bi = 0; bi < kExportCubeSize; ++bi) {
        for (int gi = 0; gi < kExportCubeSize; ++gi) {
            for (int ri = 0; ri < kExportCubeSize; ++ri) {
                Rgb c{ri / last, gi / last, bi / last};
                if (!knobsNeutral)
                    c = knobs.apply(hueTurn, c[0], c[1], c[2]);
                // The curves are always applied, with no neutral shortcut.
                c = {curveR.eval(c[0]), curveG.eval(c[1]), curveB.eval(c[2])};
                if (!zonesNeutral)
                    c = grade(c[0], c[1], c[2]);
                lut.data[at++] = c[0];
                lut.data[at++] = c[1];
                lut.data[at++] = c[2];
            }
        }
    }
    return lut;
}

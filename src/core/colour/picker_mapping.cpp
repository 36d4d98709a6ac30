/*
 * Maps a colour to the picker disc and back through OKLCH, scaling chroma by maxChromaForLH so the
 * rim is the gamut edge; y is negated for screen orientation.
 */
#include "colour/picker_mapping.h"

#include "colour/oklch.h"
#include "colour/rgb8.h"

#include <algorithm>
#include <cmath>
#include <numbers>

PickerPoint colourToWheel(const QColor &colour)
{
    const Rgb8 c(colour);
    const auto [rawL, C, h] = srgbToOklch(c.r8(), c.g8(), c.b8());
    const double L = std::clamp(rawL, 0.0, 1.0);
    const double cmax = maxChromaForLH(L, h);
    // A zero limit, as for black or white, puts the colour at the centre instead of dividing by
    // zero.
    const double n = cmax > 0 ? std::clamp(C / cmax, 0.0, 1.0) : 0.0;
    const double rad = h * std::numbers::pi / 180.0;
    return {L, std::cos(rad) * n, -std::sin(rad) * n};
}

QColor wheelToColour(double x, double y, double L)
{
    const double h = normaliseHue(std::atan2(-y, x) * 180.0 / std::numbers::pi);
    const double n = std::clamp(std::hypot(x, y), 0.0, 1.0);
    const auto [r, g, b] = oklchToSrgb255(L, n * maxChromaForLH(L, h), h);
    return QColor(r, g, b, 255);
}

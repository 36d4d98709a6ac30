#include "grade_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kLumaR = 0.2126;
constexpr double kLumaG = 0.7152;
constexpr double kLumaB = 0.0722;
constexpr double kCrScale = 1.5748;
constexpr double kCbScale = 1.8556;
constexpr double kNeutralTolerance = 0.0001;
constexpr std::array<double, 3> kPivots{0.25, 0.5, 0.75};

double luma(double r, double g, double b) { return kLumaR * r + kLumaG * g + kLumaB * b; }

// How far into a zone boundary a luma lies: a smoothstep across the blend, or a hard step.
double boundaryWeight(const GradeZone &zone, double y)
{
    if (zone.blend < 0.001)
        return y >= zone.level ? 1.0 : 0.0;
    const double u = (y - (zone.level - zone.blend / 2)) / zone.blend;
    if (u <= 0)
        return 0;
    if (u >= 1)
        return 1;
    return u * u * (3 - 2 * u);
}

Rgb clamped(Rgb c)
{
    for (double &v : c)
        v = std::clamp(v, 0.0, 1.0);
    return c;
}

} // namespace

GradeZones defaultGradeZones()
{
    GradeZones zones;
    zones[0].level = 0.25;
    zones[1].level = 0.75;
    zones[2].level = 1.0;
    return zones;
}

Rgb gradeEval(const GradeZones &zones, double r, double g, double b)
{
    const double y = luma(r, g, b);
    const double shadowsEdge = boundaryWeight(zones[0], y);
    const double midtonesEdge = boundaryWeight(zones[1], y);
    const std::array<double, 3> weights{1 - shadowsEdge, std::max(0.0, shadowsEdge - midtonesEdge), midtonesEdge};
    for (std::size_t z = 0; z < 3; ++z) {
        const GradeZone &zone = zones[z];
        const double w = weights[z];
        const double p = kPivots[z];
        const double offset = zone.lift * w;
        const double k = (zone.contrast - 0.5) * 2 * w + 1;
        const double r1 = (r + offset + zone.shiftX * w / 2 - p) * k + p;
        const double g1 = (g + offset - (zone.shiftX + zone.shiftY) * w / 4 - p) * k + p;
        const double b1 = (b + offset + zone.shiftY * w / 2 - p) * k + p;
        const double m = (r1 + g1 + b1) / 3;
        const double s = (zone.saturation - 0.5) * 2 * w + 1;
        r = m + (r1 - m) * s;
        g = m + (g1 - m) * s;
        b = m + (b1 - m) * s;
    }
    return clamped({r, g, b});
}

bool PictureKnobs::isNeutral() const
{
    return std::abs(brightness - 0.5) < kNeutralTolerance && std::abs(contrast - 0.5) < kNeutralTolerance
           && std::abs(saturation - 0.5) < kNeutralTolerance && std::abs(hue) < kNeutralTolerance;
}

PictureKnobs::HueTurn PictureKnobs::hueTurn() const
{
    // The hue register is 8-bit around 128; its full range turns the chroma about +-60 degrees.
    const double theta = ((hue + 180) / 360 * 255 - 128) * std::numbers::pi / 384;
    return {std::cos(theta), std::sin(theta)};
}

Rgb PictureKnobs::apply(const HueTurn &turn, double r, double g, double b) const
{
    const double y = luma(r, g, b);
    const double yOut = (y + (brightness * 255 - 128) * 8 / 4096) * (contrast * 255 / 128);
    const double s = saturation * 255 / 128;
    const double cr = (r - y) / kCrScale;
    const double cb = (b - y) / kCbScale;
    const double rOut = (cr * turn.cos - cb * turn.sin) * s * kCrScale + yOut;
    const double bOut = (cb * turn.cos + cr * turn.sin) * s * kCbScale + yOut;
    const double gOut = (yOut - kLumaR * rOut - kLumaB * bOut) / kLumaG;
    return clamped({rOut, gOut, bOut});
}

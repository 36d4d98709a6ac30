/*
 * Evaluates the colour model in double arithmetic. GradeEvaluator turns the zone settings into
 * boundary weights and per-zone gains once. Each call then weighs the three zones by the input's
 * luma and applies lift, shift, contrast and saturation zone by zone, each zone working on the
 * colour the previous one produced. PictureKnobs adjusts luma, turns and scales the chroma, then
 * solves green from the luma equation. Both clamp only their final result to [0, 1].
 */
#include "grade_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kLumaR = 0.2126;
constexpr double kLumaG = 0.7152;
constexpr double kLumaB = 0.0722;
// The constants equal 2(1 - kLumaR) and 2(1 - kLumaB), the Rec. 709 scales that bring R - Y and B
// - Y to chroma differences.
constexpr double kCrScale = 1.5748;
constexpr double kCbScale = 1.8556;
constexpr double kNeutralTolerance = 0.0001;
// Contrast pivots of shadows, midtones and highlights.
constexpr std::array<double, 3> kPivots{0.25, 0.5, 0.75};

double luma(double r, double g, double b) { return kLumaR * r + kLumaG * g + kLumaB * b; }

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

Rgb gradeEval(const GradeZones &zones, double r, double g, double b) { return GradeEvaluator(zones)(r, g, b); }

GradeEvaluator::GradeEvaluator(const GradeZones &zones)
{
    for (std::size_t z = 0; z < 2; ++z) {
        const GradeZone &zone = zones[z];
        // A blend under 0.001 becomes a hard step at the level. Otherwise the smoothstep spans the
        // blend centred on the level: level 0.25 with blend 0.1 runs from 0.2 to 0.3.
        _boundaries[z] = {zone.blend < 0.001, zone.level, zone.level - zone.blend / 2, 1 / zone.blend};
    }
    for (std::size_t z = 0; z < 3; ++z) {
        const GradeZone &zone = zones[z];
        // Contrast and saturation of 0.5 give a gain of 0, 1 gives +1 and 0 gives -1. shiftX 0.2
        // with shiftY 0 gives a shift of (0.1, -0.05, 0).
        _zones[z] = {kPivots[z],
                     zone.lift,
                     (zone.contrast - 0.5) * 2,
                     (zone.saturation - 0.5) * 2,
                     {zone.shiftX / 2, -(zone.shiftX + zone.shiftY) / 4, zone.shiftY / 2}};
    }
}

// How far into a zone boundary a luma lies: a smoothstep across the blend, or a hard step.
double GradeEvaluator::Boundary::weight(double y) const
{
    if (hard)
        return y >= level ? 1.0 : 0.0;
    const double u = (y - start) * perBlend;
    if (u <= 0)
        return 0;
    if (u >= 1)
        return 1;
    // Smoothstep: u = 0.5 gives 0.5 and u = 0.25 gives 0.15625, with zero slope at both ends.
    return u * u * (3 - 2 * u);
}

Rgb GradeEvaluator::operator()(double r, double g, double b) const
{
    const double y = luma(r, g, b);
    const double shadowsEdge = _boundaries[0].weight(y);
    const double midtonesEdge = _boundaries[1].weight(y);
    // The shadows lose weight across the first boundary and the highlights gain it across the
    // second; the midtones take what lies between, never below zero. With the default zones, luma
    // 0.5 gives weights (0, 1, 0).
    const std::array<double, 3> weights{1 - shadowsEdge, std::max(0.0, shadowsEdge - midtonesEdge), midtonesEdge};
    for (std::size_t z = 0; z < 3; ++z) {
        const double w = weights[z];
        if (w == 0)
            continue; // a zone with no weight leaves the colour as it is
        const Zone &zone = _zones[z];
        const double offset = zone.lift * w;
        // Contrast scales around the pivot: with gain 1 and full weight, k is 2, and 0.6 about
        // pivot 0.5 becomes 0.7.
        const double k = zone.contrastGain * w + 1;
        const double p = zone.pivot;
        const double r1 = (r + offset + zone.shift[0] * w - p) * k + p;
        const double g1 = (g + offset + zone.shift[1] * w - p) * k + p;
        const double b1 = (b + offset + zone.shift[2] * w - p) * k + p;
        // Saturation scales each channel's distance from the plain mean of the three channels, not
        // from luma.
        const double m = (r1 + g1 + b1) * (1.0 / 3);
        const double s = zone.saturationGain * w + 1;
        r = m + (r1 - m) * s;
        g = m + (g1 - m) * s;
        b = m + (b1 - m) * s;
    }
    // Values between zones may leave 0..1; only the final colour is clamped.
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
    // Brightness 1 adds 127 × 8 / 4096, about 0.248, to luma. Contrast 0.5 scales it by 127.5 /
    // 128.
    const double yOut = (y + (brightness * 255 - 128) * 8 / 4096) * (contrast * 255 / 128);
    const double s = saturation * 255 / 128;
    const double cr = (r - y) / kCrScale;
    const double cb = (b - y) / kCbScale;
    const double rOut = (cr * turn.cos - cb * turn.sin) * s * kCrScale + yOut;
    const double bOut = (cb * turn.cos + cr * turn.sin) * s * kCbScale + yOut;
    // Green is solved from the luma equation, so the output's luma equals yOut before clamping.
    const double gOut = (yOut - kLumaR * rOut - kLumaB * bOut) / kLumaG;
    return clamped({rOut, gOut, bOut});
}

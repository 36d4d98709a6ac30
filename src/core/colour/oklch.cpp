/*
 * Converts 8-bit sRGB to OKLCH through linear light, a cube-rooted l, m, s stage and the a, b
 * plane, and back through the inverse matrices, then bisects chroma to find the gamut edge for a
 * lightness and hue. All functions are stateless; maxChromaForLH calls oklchToLinearRgb at every
 * step.
 */
#include "colour/oklch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kGamutSlack = 0.001; // linear channels may overshoot this much and still count
constexpr double kChromaCeiling = 0.5;
// Twenty halvings of 0..0.5 leave a bracket of 0.5 / 2^20, under 5e-7 in chroma.
constexpr int kBisectionSteps = 20;

double degToRad(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

double normaliseHue(double degrees)
{
    double h = std::fmod(degrees, 360.0);
    if (h < 0)
        h += 360.0;
    return h >= 360.0 ? 0.0 : h; // fmod of a tiny negative can round up to exactly 360
}

double srgbDecode(int channel255)
{
    const double v = channel255 / 255.0;
    // The sRGB transfer: a linear segment below 0.04045 and a power curve above, so 255 decodes to
    // exactly 1 and 0 to 0.
    return v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92;
}

int srgbEncode(double linear)
{
    const double v = linear > 0.0031308 ? 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055 : 12.92 * linear;
    // Clamping comes after encoding, so any negative linear value gives 0 and anything above 1
    // gives 255.
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

Oklch srgbToOklch(int r, int g, int b)
{
    const double R = srgbDecode(r);
    const double G = srgbDecode(g);
    const double B = srgbDecode(b);

    const double l = std::cbrt(0.4122214708 * R + 0.5363325363 * G + 0.0514459929 * B);
    const double m = std::cbrt(0.2119034982 * R + 0.6806995451 * G + 0.1073969566 * B);
    const double s = std::cbrt(0.0883024619 * R + 0.2817188376 * G + 0.6299787005 * B);

    const double L = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
    const double a = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double bb = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;

    // atan2 gives -180..180 degrees; adding 360 to negatives folds the hue into [0, 360).
    double h = std::atan2(bb, a) * 180.0 / std::numbers::pi;
    if (h < 0)
        h += 360.0;
    return {L, std::hypot(a, bb), h};
}

LinearRgb oklchToLinearRgb(double L, double C, double hDegrees)
{
    const double a = C * std::cos(degToRad(hDegrees));
    const double b = C * std::sin(degToRad(hDegrees));

    const double l1 = L + 0.3963377774 * a + 0.2158037573 * b;
    const double m1 = L - 0.1055613458 * a - 0.0638541728 * b;
    const double s1 = L - 0.0894841775 * a - 1.2914855480 * b;
    const double l = l1 * l1 * l1;
    const double m = m1 * m1 * m1;
    const double s = s1 * s1 * s1;

    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

Srgb8 oklchToSrgb255(double L, double C, double hDegrees)
{
    const LinearRgb lin = oklchToLinearRgb(L, C, hDegrees);
    return {srgbEncode(lin[0]), srgbEncode(lin[1]), srgbEncode(lin[2])};
}

double maxChromaForLH(double L, double hDegrees)
{
    // Only black and white exist at the ends of lightness. The gamut slack alone would let through a
    // visible chroma at L = 0, where every channel is the cube of something small.
    if (L <= 0.0 || L >= 1.0)
        return 0.0;
    double lo = 0.0;
    double hi = kChromaCeiling;
    for (int i = 0; i < kBisectionSteps; ++i) {
        const double mid = (lo + hi) / 2;
        const LinearRgb lin = oklchToLinearRgb(L, mid, hDegrees);
        const bool inGamut = std::all_of(lin.begin(), lin.end(), [](double v) {
            return v >= -kGamutSlack && v <= 1.0 + kGamutSlack;
        });
        (inGamut ? lo : hi) = mid;
    }
    // lo only ever takes midpoints that passed the test, so the result is 0 or a chroma in gamut
    // within the slack, always below 0.5.
    return lo;
}

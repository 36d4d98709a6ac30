#pragma once
// Conversions between 8-bit sRGB and the perceptual OKLCH space, and the gamut search every colour
// screen uses to scale chroma. Pure functions in doubles; hues are in degrees, [0, 360).

#include <array>

using Oklch = std::array<double, 3>;     // L (0..1), C (>= 0), h (degrees)
using LinearRgb = std::array<double, 3>; // linear light, unclamped
using Srgb8 = std::array<int, 3>;        // gamma-encoded, 0..255

double srgbDecode(int channel255);
int srgbEncode(double linear);

Oklch srgbToOklch(int r, int g, int b);
LinearRgb oklchToLinearRgb(double L, double C, double hDegrees);
Srgb8 oklchToSrgb255(double L, double C, double hDegrees);

// Largest chroma (never above 0.5) at which (L, C, h) still lies in the sRGB gamut, found by a fixed
// 20-step bisection so that wheel images cost the same for every lightness.
double maxChromaForLH(double L, double hDegrees);

// Folds any angle in degrees into [0, 360).
double normaliseHue(double degrees);

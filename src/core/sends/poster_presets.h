#pragma once
// Ready-made posterize layouts: a preset turns posterize on, spreads points over the master curve
// until it has one boundary fewer than the preset's regions, and styles every region.

#include "poster_state.h"

#include <QString>

#include <array>

class CurveEditorModel;

enum class PosterPresetMode {
    grey,    // solid regions in a grey ramp
    hue,     // solid regions around the hue circle
    contour, // the picture itself and solid regions in turn; colours kept
};

struct PosterPreset {
    const char16_t *name;
    PosterPresetMode mode;
    int regions;
};

inline constexpr std::array<PosterPreset, 4> kPosterPresets{{
    {u"Gray 6", PosterPresetMode::grey, 6},
    {u"Hue 8", PosterPresetMode::hue, 8},
    {u"Contour 8", PosterPresetMode::contour, 8},
    {u"Gray 16", PosterPresetMode::grey, 16},
}};

inline constexpr double kPresetPointSpacing = 0.02; // no new point this close in x to an existing one

// The colour of region e of thresholdCount + 1 on a ramp through red, yellow, green, cyan, blue and
// magenta, as 0xRRGGBB.
quint32 hueRampColour(int region, int thresholdCount);

// Lays the preset out on the curves and the poster state. The caller sends the curves, then pushes.
void applyPosterPreset(const PosterPreset &preset, CurveEditorModel &curves, PosterState &poster);

/*
 * Lays a posterize preset out in two passes: spreadPoints adds interior points to the master (Y)
 * curve, then applyPosterPreset styles every region of the poster state. The styling pass counts
 * the thresholds again from the curve rather than trusting the preset's region count, because
 * points can be skipped or refused. hueRampColour supplies the colours for the hue mode.
 */
#include "poster_presets.h"

#include "poster_pattern.h"

#include "colour/curve_editor_model.h"

#include <algorithm>
#include <cmath>

namespace {

// Uses the same interior test as PosterState::thresholds, so the result is the number of region
// boundaries the curve already has.
int interiorCount(const CurveSlots &master)
{
    int n = 0;
    for (int i = 0; i < master.size(); ++i) {
        const QPointF &p = master[i];
        if (!CurveSlots::isFree(p) && p.y() > 0 && p.y() < 1)
            ++n;
    }
    return n;
}

bool pointNearInX(const CurveSlots &master, double x)
{
    for (int i = 0; i < master.size(); ++i) {
        const QPointF &p = master[i];
        if (!CurveSlots::isFree(p) && std::abs(p.x() - x) < kPresetPointSpacing)
            return true;
    }
    return false;
}

// Points at i / n along the master curve, on the curve as it was before the first of them.
void spreadPoints(int n, CurveEditorModel &curves)
{
    const CurveSlots &master = curves.channel(CurveChannel::Y);
    const MonotonicSpline *before = curves.spline(CurveChannel::Y);
    // A copy of the spline taken before any point is added, so each new point lands on the curve
    // as it was rather than on one already bent by earlier additions.
    const std::optional<MonotonicSpline> spline = before ? std::optional(*before) : std::nullopt;
    // Existing interior points count toward the target of n - 1 boundaries; for n = 6 the loop
    // tries x = 1/6 .. 5/6 and stops once five interior points exist.
    for (int i = 1; i < n && interiorCount(master) < n - 1; ++i) {
        const double x = double(i) / n;
        if (pointNearInX(master, x))
            continue;
        // With no spline the curve is taken as the identity.
        double y = spline ? spline->evaluate(x) : x;
        if (!std::isfinite(y))
            y = x; // two points on one x give the spline no slope there
        y = std::clamp(y, 0.0, 1.0);
        // A point at y 0 or 1 would not count as interior, so it is not added.
        if (y == 0 || y == 1)
            continue;
        // The first refused point ends the spreading; later x values are not tried.
        if (!curves.addPoint({x, y}))
            break;
    }
}

// Packs components 0..255 as 0xRRGGBB.
constexpr quint32 rgb(int r, int g, int b)
{
    return quint32(r) << 16 | quint32(g) << 8 | quint32(b);
}

} // namespace

// h runs from 0 toward 1530 (six segments of 255); with no threshold two regions are assumed.
// Example: thresholdCount 7 gives 8 regions, region 3 gives h = 4590 / 8 = 573, segment 2, q = 63,
// rgb(0, 255, 63).
quint32 hueRampColour(int region, int thresholdCount)
{
    const int regions = thresholdCount == 0 ? 2 : thresholdCount + 1;
    const int h = region * 1530 / regions;
    const int q = h % 255;
    switch (h / 255) {
    case 0: return rgb(255, q, 0);
    case 1: return rgb(255 - q, 255, 0);
    case 2: return rgb(0, 255, q);
    case 3: return rgb(0, 255 - q, 255);
    case 4: return rgb(q, 0, 255);
    default: return rgb(255, 0, 255 - q);
    }
}

void applyPosterPreset(const PosterPreset &preset, CurveEditorModel &curves, PosterState &poster)
{
    poster.setEnabled(true);
    spreadPoints(preset.regions, curves);
    // The curve's actual threshold count after spreading, capped at kThresholdCount.
    const int n = int(PosterState::thresholds(curves.channel(CurveChannel::Y)).size());
    for (int j = 0; j < poster_protocol::kRegionCount; ++j) {
        // Regions past the last threshold take the last region's style, as bandMessage also does.
        const int e = std::min(j, n);
        switch (preset.mode) {
        case PosterPresetMode::grey:
            poster.setRegionType(j, poster_pattern::kSolid);
            poster.setRegionColour(j, PosterState::greyColour(e, n));
            break;
        case PosterPresetMode::hue:
            poster.setRegionType(j, poster_pattern::kSolid);
            poster.setRegionColour(j, hueRampColour(e, n));
            break;
        // Even regions show the picture and odd ones are solid; colours are left as they are.
        case PosterPresetMode::contour:
            poster.setRegionType(j, e % 2 == 0 ? poster_pattern::kOriginal : poster_pattern::kSolid);
            break;
        }
    }
}

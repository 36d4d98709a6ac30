/*
 * Turns the user's colour points into per-channel gains. colorFieldGain picks the fill or falloff
 * blend at one place, and bakeColorField samples it at each cell centre and rounds it to 0 ..
 * kUnityGain. colorFieldCellsBlob packs those values as little-endian triples. With no points
 * every gain is 1.
 */
#include "color_field.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

using namespace color_field_protocol;

namespace {

// Keeps the blend finite on top of a point and softens the pull of the nearest one.
constexpr double kFillDistanceFloor = 0.0009;
constexpr double kMinFalloff = 0.001;
constexpr double kNoContribution = 0.000001;

using Rgb = std::array<double, 3>;

Rgb fillGain(std::span<const UcPoint> points, double x, double y)
{
    double weights = 0, amount = 0;
    Rgb colour{0, 0, 0};
    for (const UcPoint &p : points) {
        const double dx = (x - p.x) * kAspect;
        const double dy = y - p.y;
        // Inverse squared distance; the floor keeps w finite at a point's centre, where it tops
        // out near 1111.
        const double w = 1 / (dx * dx + dy * dy + kFillDistanceFloor);
        weights += w;
        amount += p.amount * w;
        for (int c = 0; c < 3; ++c)
            colour[size_t(c)] += p.rgb[size_t(c)] * w;
    }
    // Weighted averages of amount and colour; points is never empty here, so weights is positive.
    // A lone point with rgb {1,0,0} and amount 0.7 gives gain {1, 0.3, 0.3}.
    const double a = amount / weights;
    Rgb gain;
    for (size_t c = 0; c < 3; ++c)
        gain[c] = 1 - a * (1 - colour[c] / weights);
    return gain;
}

Rgb falloffGain(std::span<const UcPoint> points, double x, double y)
{
    double untouched = 1, total = 0;
    Rgb colour{0, 0, 0};
    for (const UcPoint &p : points) {
        const double dx = (x - p.x) * kAspect;
        const double dy = y - p.y;
        const double radius = p.falloff <= 0 ? kMinFalloff : p.falloff;
        // t is 0 at the centre and 1 at the radius and beyond, where near is 0 and the point adds
        // nothing.
        const double t = std::clamp(std::sqrt(dx * dx + dy * dy) / radius, 0.0, 1.0);
        const double near = 1 - t;
        const double g = p.amount * near * near * (3 - 2 * near); // smoothstep towards the centre
        if (g <= 0)
            continue;
        // Strengths combine like coverage: two points of g 0.5 leave 0.25 untouched, a total pull
        // of 0.75.
        untouched *= 1 - g;
        total += g;
        for (size_t c = 0; c < 3; ++c)
            colour[c] += p.rgb[c] * g;
    }
    // Out of every point's reach: unity, without dividing by a near-zero total.
    if (total <= kNoContribution)
        return {1, 1, 1};
    Rgb gain;
    for (size_t c = 0; c < 3; ++c)
        gain[c] = 1 - (1 - colour[c] / total) * (1 - untouched);
    return gain;
}

// Gain 0.3 gives lround(306.9) = 307; anything outside 0 .. 1 is clamped.
quint16 toCell(double gain)
{
    return quint16(std::clamp(std::lround(gain * kUnityGain), 0L, long(kUnityGain)));
}

} // namespace

std::array<double, 3> hueRgb(double hue)
{
    if (!std::isfinite(hue))
        hue = 0;
    // The double fmod maps negative hues into 0 .. 360: -90 becomes 270, so h = 4.5 sixths.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60;
    // c rises and falls within each sixth: at h = 4.5 it is 0.5, giving {0.5, 0, 1}.
    const double c = 1 - std::abs(std::fmod(h, 2.0) - 1);
    if (h < 1)
        return {1, c, 0};
    if (h < 2)
        return {c, 1, 0};
    if (h < 3)
        return {0, 1, c};
    if (h < 4)
        return {0, c, 1};
    if (h < 5)
        return {c, 0, 1};
    return {1, 0, c};
}

void UcPoint::setHue(double degrees)
{
    hue = degrees;
    rgb = hueRgb(degrees);
}

ColorFieldCells::ColorFieldCells()
{
    red.fill(kUnityGain);
    green.fill(kUnityGain);
    blue.fill(kUnityGain);
}

std::array<double, 3> colorFieldGain(std::span<const UcPoint> points, ColorFieldMode mode, double x, double y)
{
    if (points.empty())
        return {1, 1, 1};
    return mode == ColorFieldMode::fill ? fillGain(points, x, y) : falloffGain(points, x, y);
}

ColorFieldCells bakeColorField(std::span<const UcPoint> points, ColorFieldMode mode)
{
    ColorFieldCells cells;
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            const Rgb gain = colorFieldGain(points, mode, (j + 0.5) / kColumns, (i + 0.5) / kRows);
            const size_t k = size_t(i * kColumns + j);
            cells.red[k] = toCell(gain[0]);
            cells.green[k] = toCell(gain[1]);
            cells.blue[k] = toCell(gain[2]);
        }
    }
    return cells;
}

QByteArray colorFieldCellsBlob(const ColorFieldCells &cells)
{
    QByteArray blob(kCellsBlobBytes, '\0');
    char *out = blob.data();
    for (size_t k = 0; k < size_t(kCellCount); ++k) {
        qToLittleEndian<quint16>(cells.red[k], out);
        qToLittleEndian<quint16>(cells.green[k], out + 2);
        qToLittleEndian<quint16>(cells.blue[k], out + 4);
        out += kChannelsPerCell * kBytesPerChannel;
    }
    return blob;
}

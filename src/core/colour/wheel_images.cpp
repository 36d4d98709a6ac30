/*
 * Renders the two colour-wheel discs pixel by pixel into premultiplied ARGB images sized by the
 * device pixel ratio: an OKLCH hue and chroma disc at one lightness, and an opponent-axis gain
 * disc at one z. Pixels beyond a one-pixel rim ring stay transparent, and OklchWheelCache
 * regenerates its disc only when size, ratio or lightness changes enough.
 */
#include "colour/wheel_images.h"

#include "colour/oklch.h"
#include "colour/wheel_coords.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kLightnessTolerance = 0.01;

int physicalSize(int size, qreal devicePixelRatio)
{
    // E.g. size 100 at ratio 1.5 gives 150 physical pixels; a negative product is held at 0.
    return std::max(0, static_cast<int>(std::lround(size * devicePixelRatio)));
}

QImage blankImage(int n, qreal devicePixelRatio)
{
    QImage image(n, n, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

// Alpha below 1 only on the one-pixel ring outside the disc, which anti-aliases the rim.
QRgb pixel(int r, int g, int b, double alpha)
{
    // qRgba takes straight colour, so it is premultiplied to match the image format; alpha above 1
    // inside the disc clamps to opaque.
    return qPremultiply(qRgba(r, g, b, static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))));
}

int channel8(double gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * 255.0)); }

// The gamut's chroma limit at one lightness, sampled every kHueStepDegrees and interpolated: the
// limit is smooth in hue, so a disc needs a few thousand gamut searches instead of one per pixel
// (a 512-pixel disc has a quarter of a million), which keeps a lightness drag responsive.
class ChromaLimitByHue {
public:
    static constexpr int kSamples = 3600;
    static constexpr double kHueStepDegrees = 360.0 / kSamples;

    explicit ChromaLimitByHue(double L) : _limits(kSamples + 1)
    {
        for (int k = 0; k < kSamples; ++k)
            _limits[k] = maxChromaForLH(L, k * kHueStepDegrees);
        // The extra sample at 360 degrees repeats hue 0, so interpolation in the last step wraps
        // back to the start.
        _limits[kSamples] = _limits[0];
    }

    double at(double hueDegrees) const
    {
        const double position = hueDegrees / kHueStepDegrees;
        // Clamping k keeps k + 1 inside the table; a hue of exactly 360 gives k 3599 with t 1,
        // returning the wrap sample.
        const int k = std::clamp(static_cast<int>(position), 0, kSamples - 1);
        const double t = position - k;
        return _limits[k] + (_limits[k + 1] - _limits[k]) * t;
    }

private:
    std::vector<double> _limits;
};

} // namespace

QImage oklchWheelImage(int size, double L, qreal devicePixelRatio)
{
    const int n = physicalSize(size, devicePixelRatio);
    QImage image = blankImage(n, devicePixelRatio);
    const double half = n / 2.0;
    // The radius sits one pixel inside the half width so the fading ring fits; an image of 2
    // pixels or fewer gets no disc and stays transparent.
    const double R = half - 1.0;
    if (R <= 0)
        return image;
    const ChromaLimitByHue limit(L);
    for (int i = 0; i < n; ++i) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(i));
        for (int j = 0; j < n; ++j) {
            const double dx = j - half + 0.5;
            const double dy = i - half + 0.5;
            const double d = std::hypot(dx, dy);
            if (d > R + 1)
                continue;
            const double hue = normaliseHue(std::atan2(-dy, dx) * 180.0 / std::numbers::pi);
            // Chroma grows linearly from 0 at the centre to the gamut limit at R; in the ring
            // beyond R it exceeds the limit slightly and srgbEncode clamps the channels.
            const double chroma = d / R * limit.at(hue);
            const auto [r, g, b] = oklchToSrgb255(L, chroma, hue);
            // Alpha R + 1 - d is at least 1 inside R and falls to 0 at R + 1.
            line[j] = pixel(r, g, b, R + 1 - d);
        }
    }
    return image;
}

QImage opponentWheelImage(int size, double z, qreal devicePixelRatio)
{
    const int n = physicalSize(size, devicePixelRatio);
    QImage image = blankImage(n, devicePixelRatio);
    const double a = n / 2.0;
    // Here the radius is half a pixel inside the half width, with the fading ring one pixel beyond
    // it.
    const double r = a - 0.5;
    const double rim = r + 1.0;
    if (r <= 0)
        return image;
    for (int i = 0; i < n; ++i) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(i));
        for (int j = 0; j < n; ++j) {
            const double dx = j - a + 0.5;
            const double dy = i - a + 0.5;
            const double d = std::hypot(dx, dy);
            if (d > rim)
                continue;
            const Gains gains = wheelCoordsToRgb(dx / r * 2.0, -dy / r * 2.0, z);
            line[j] = pixel(channel8(gains[0]), channel8(gains[1]), channel8(gains[2]), rim - d);
        }
    }
    return image;
}

QImage OklchWheelCache::image(int size, double L, qreal devicePixelRatio)
{
    // Lightness within 0.01 of the last generated one reuses the image, so a lightness drag
    // regenerates about every 0.01.
    const bool reusable = !_image.isNull() && size == _size && devicePixelRatio == _dpr
                          && std::abs(L - _L) < kLightnessTolerance;
    if (!reusable) {
        _image = oklchWheelImage(size, L, devicePixelRatio);
        _size = size;
        _L = L;
        _dpr = devicePixelRatio;
        ++_generations;
    }
    return _image;
}

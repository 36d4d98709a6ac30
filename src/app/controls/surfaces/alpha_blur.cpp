/*
 * Blurs an 8-bit mask by copying it into a packed buffer and running three separable box passes,
 * whose widths boxRadii derives from sigma, then copying it back. colorizeMask turns the coverage
 * into a premultiplied single-colour image.
 */
#include "alpha_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Widths of three box filters whose succession approximates a Gaussian of this sigma.
std::array<int, 3> boxRadii(qreal sigma)
{
    constexpr int passes = 3;
    // This is the ideal box width for three passes. lower is its odd floor, and m counts the
    // passes that use lower; the others use lower + 2. Example: sigma 2 gives ideal ≈ 4.12, lower
    // 3, m = round(1.5) = 2, and radii {1, 1, 2}.
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12.0 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes)
                                / (-4.0 * lower - 4));
    std::array<int, 3> radii{};
    for (int i = 0; i < passes; ++i)
        radii[i] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// One running-sum box pass over `count` samples spaced `step` apart, edge samples repeated.
void boxPass(const uchar *src, uchar *dst, int count, int step, int radius)
{
    // Radius 0 is a plain copy.
    if (radius <= 0) {
        for (int i = 0; i < count; ++i)
            dst[i * step] = src[i * step];
        return;
    }
    const int width = 2 * radius + 1;
    // Indices past either end read the nearest edge sample.
    auto at = [&](int i) { return int(src[std::clamp(i, 0, count - 1) * step]); };
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += at(i);
    for (int i = 0; i < count; ++i) {
        // Adding width / 2 rounds the average to nearest. The window then slides by adding the
        // sample entering on the right and removing the one leaving on the left.
        dst[i * step] = static_cast<uchar>((sum + width / 2) / width);
        sum += at(i + radius + 1) - at(i - radius);
    }
}

} // namespace

void blurAlphaMask(QImage &mask, qreal sigma)
{
    // Small sigmas and null images are returned untouched.
    if (sigma < 0.3 || mask.isNull())
        return;
    Q_ASSERT(mask.format() == QImage::Format_Alpha8);
    const int w = mask.width();
    const int h = mask.height();
    // A packed copy, so that rows and columns are walked with plain strides.
    std::vector<uchar> a(size_t(w) * h);
    std::vector<uchar> b(a.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(mask.constScanLine(y), w, a.data() + size_t(y) * w);
    // Each radius runs rows from a into b and columns from b back into a, so the result always
    // ends in a.
    for (int radius : boxRadii(sigma)) {
        for (int y = 0; y < h; ++y)
            boxPass(a.data() + size_t(y) * w, b.data() + size_t(y) * w, w, 1, radius);
        for (int x = 0; x < w; ++x)
            boxPass(b.data() + x, a.data() + x, h, w, radius);
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(a.data() + size_t(y) * w, w, mask.scanLine(y));
}

QImage colorizeMask(const QImage &mask, QColor color)
{
    QImage out(mask.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(mask.devicePixelRatio());
    const QRgb premultiplied = qPremultiply(color.rgba());
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *in = mask.constScanLine(y);
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const uint c = in[x];
            // Every premultiplied channel is scaled by coverage / 255, so coverage 128 on opaque
            // black gives alpha 128.
            line[x] = qRgba(qRed(premultiplied) * c / 255, qGreen(premultiplied) * c / 255,
                            qBlue(premultiplied) * c / 255, qAlpha(premultiplied) * c / 255);
        }
    }
    return out;
}

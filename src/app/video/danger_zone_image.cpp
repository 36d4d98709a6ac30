/*
 * Caches one rendered danger-zone overlay, keyed on the wheel's index and z, the two other
 * primaries, the disc radius and the pixel ratio. The field is recomputed and redrawn only when
 * the key changes, and _generations counts those redraws. Rendering writes the hatched fill
 * straight into an ARGB image, then strokes the field's contour with QPainter.
 */
#include "video/danger_zone_image.h"

#include "controls/theme_palette.h"

#include <QPainter>

#include <cmath>

namespace {

// The tolerance applies to z alone; every other key field must match exactly.
constexpr double kSameZ = 1e-9;

} // namespace

bool DangerZoneImage::Key::operator==(const Key &other) const
{
    return a == other.a && b == other.b && index == other.index && std::abs(z - other.z) < kSameZ
           && radius == other.radius && dpr == other.dpr;
}

double DangerZoneImage::sideFor(double discRadiusPx)
{
    // The side is the disc's diameter rounded up to whole cells, plus one cell on each side. With
    // a 4 px cell and radius 50, that is 100/4 + 2 = 27 cells, or 108 px.
    return std::ceil(2 * discRadiusPx / primary_wheel_risk::kCellPx + 2) * primary_wheel_risk::kCellPx;
}

const QImage &DangerZoneImage::image(const std::array<Gains, 3> &primaries, int index, double z, double discRadiusPx,
                                     qreal devicePixelRatio)
{
    // The other two primaries are found by rotating the index: for index 0 they are 1 and 2, and
    // for index 2 they are 0 and 1.
    const Key key{primaries[std::size_t((index + 1) % 3)], primaries[std::size_t((index + 2) % 3)], index, z,
                  discRadiusPx, devicePixelRatio};
    if (key == _key && !_image.isNull())
        return _image;
    _key = key;
    _image = render(primary_wheel_risk::computeField(primaries, index, z, discRadiusPx), devicePixelRatio);
    ++_generations;
    return _image;
}

QImage DangerZoneImage::render(const primary_wheel_risk::Field &field, qreal devicePixelRatio)
{
    using primary_wheel_risk::kCellPx;
    const double side = field.cells * kCellPx;
    // The image is at least one device pixel, so even an empty field gives a valid image.
    const int pixels = std::max(1, int(std::ceil(side * devicePixelRatio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);

    // Pixel by pixel rather than a rectangle per cell: the zone is a few thousand cells, and writing
    // the hatch straight into the pixels keeps its lines continuous across cells.
    const QRgb fill = theme::analogFormat::dangerFill.rgba();
    const QRgb hatch = theme::analogFormat::dangerHatch.rgba();
    // The fill colour is premultiplied to match the image's premultiplied format.
    const QRgb fillPremultiplied = qPremultiply(fill);
    for (int py = 0; py < pixels; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        // Each device pixel is sampled at its centre in logical units to find its cell. The min()
        // keeps the last pixel of a rounded-up image inside the field.
        const double y = (py + 0.5) / devicePixelRatio;
        const int row = std::min(field.cells - 1, int(y / kCellPx));
        for (int px = 0; px < pixels; ++px) {
            const double x = (px + 0.5) / devicePixelRatio;
            const int column = std::min(field.cells - 1, int(x / kCellPx));
            if (!field.isPainted(column, row))
                continue;
            // x + y is constant along each diagonal, so the stripes run at 45° every
            // kHatchSpacingPx logical pixels, each kHatchWidthPx wide.
            const bool onHatch = std::fmod(x + y, kHatchSpacingPx) < kHatchWidthPx;
            line[px] = onHatch ? hatch : fillPremultiplied;
        }
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The contour lines are in coordinates centred on the disc, hence the shift to the image's
    // centre.
    painter.translate(side / 2, side / 2);
    painter.setPen(QPen(theme::analogFormat::dangerContour, kContourWidthPx, Qt::SolidLine, Qt::RoundCap));
    const std::vector<QLineF> lines = primary_wheel_risk::contour(field);
    painter.drawLines(lines.data(), int(lines.size()));
    return image;
}

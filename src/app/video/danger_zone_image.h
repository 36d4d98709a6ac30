#pragma once
// The danger zone of a primary wheel as an image to lay over its disc: risky cells in translucent
// white hatched with red diagonals, and the edge of the zone traced in dark red. Working out the
// zone is the expensive part of painting a wheel, so the last image is kept and made again only
// when what it depends on changes: the two other primaries, the wheel's own z, its size or the
// screen's pixel ratio. Dragging a primary across its own disc therefore reuses its image; only
// the two other wheels make theirs again.

#include "video/primary_wheel_risk.h"

#include <QImage>

class DangerZoneImage {
public:
    static constexpr double kHatchSpacingPx = 6;
    static constexpr double kHatchWidthPx = 1.5;
    static constexpr double kContourWidthPx = 1.2;

    // The image is centred on the disc's centre; its logical side is sideFor(discRadiusPx).
    const QImage &image(const std::array<Gains, 3> &primaries, int index, double z, double discRadiusPx,
                        qreal devicePixelRatio);
    static double sideFor(double discRadiusPx);
    int generations() const { return _generations; }

    // Draws a field as the overlay (exposed for benchmarks).
    static QImage render(const primary_wheel_risk::Field &field, qreal devicePixelRatio);

private:
    struct Key {
        Gains a{}, b{};
        int index = -1;
        double z = 0;
        double radius = -1;
        qreal dpr = 0;
        // A disc drag keeps z, but z read back from the dragged gains may differ in its last bits.
        bool operator==(const Key &other) const;
    };
    Key _key;
    QImage _image;
    int _generations = 0;
};

#pragma once
// Paints the lit face of a rotary knob (body, 270-degree track, amber value arc, snap notches) and
// keeps every distinct appearance as an image in one process-wide cache, since knob pages show
// hundreds of them and lighting them is far dearer than blitting.

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

class QPainter;
class QRectF;

// Everything a knob face image depends on. Positions are track positions 0..1.
struct KnobAppearance {
    QSizeF size;
    double valuePosition = 0;
    bool bipolar = false;
    double zeroPosition = 0;
    QList<double> notchPositions;
    bool noise = false;
};

class KnobPainter {
public:
    // The value is shown in this many visual steps over the track.
    static constexpr int kPositionSteps = 240;
    static constexpr int kMaxCachedImages = 400;
    static constexpr double kTrackStartDegrees = 135;
    static constexpr double kTrackSweepDegrees = 270;
    static constexpr double kMinArcRadians = 0.1;
    static constexpr double kNotchHalfWidthRadians = 0.072;
    static constexpr double kNotchReachPx = 5;
    static constexpr double kTrackWidthPx = 8;
    static constexpr double kFaceInsetPx = 6;

    // The pixel ratio a painter really paints at: a widget rendered into an image paints through a
    // redirection, where painter.device() still names the widget but the engine's device is the image.
    static qreal pixelRatioOf(const QPainter &painter);
    // Draws the face for a into target (its top-left and size), at the pixel ratio of the painter's device.
    static void paint(QPainter &painter, const QRectF &target, const KnobAppearance &a);
    // The cached image of a at ratio, rendering and storing it on a miss.
    static QImage image(const KnobAppearance &a, qreal ratio);
    // The uncached rendering (what image() stores).
    static QImage render(const KnobAppearance &a, qreal ratio);
    static QString cacheKey(const KnobAppearance &a, qreal ratio);

    static int cacheSize();
    static bool isCached(const KnobAppearance &a, qreal ratio);
    static void clearCache();

    // Screen angle in radians (0 = right, growing clockwise) of a track position.
    static double trackAngle(double position);
    // The notch positions a face shows: those strictly inside the track's ends.
    static QList<double> visibleNotches(const QList<double> &positions);
};

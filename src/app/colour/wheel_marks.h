#pragma once
// The marks every colour wheel paints over or around its disc (arc slot, value arcs, disc image,
// indicator, crosshair), so that the picker, grade wheels and matrix wheels look alike.

#include "colour/wheel_paint_state.h"
#include "controls/theme_palette.h"

#include <QColor>
#include <QImage>
#include <QPainter>

class WheelMarks {
public:
    struct Style {
        QColor slotColor = theme::withAlpha(Qt::black, 90);
        QColor slotEdgeColor = theme::withAlpha(Qt::white, 18);
        QColor accentColor = theme::accent;
        double arcPenWidth = 5;
        QColor indicatorRingColor = Qt::white;
        double indicatorRingRadius = 6.5;
        double indicatorRingWidth = 1.5;
        QColor indicatorDotColor = theme::withAlpha(Qt::white, 110);
        double indicatorDotRadius = 5;
        QColor crosshairColor = theme::withAlpha(Qt::white, 70);
        double crosshairPenWidth = 1;
        double crosshairExtent = 0.3; // of the wheel radius, on either side of the centre
    };

    // Unipolar arcs start at the lower left and run clockwise over 270 degrees to the lower right,
    // leaving the gap at the bottom; screen angles grow clockwise because y grows downwards.
    static constexpr double kArcStartDegrees = 135;
    static constexpr double kArcSweepDegrees = 270;
    static constexpr double kTopDegrees = 270; // 12 o'clock, where bipolar arcs are anchored

    WheelMarks(QPainter &painter, const WheelPaintState &state, const Style &style = defaultStyle());

    static const Style &defaultStyle();

    // The pixel ratio of the surface the painter really fills, to make cached images for. During
    // QWidget::render into an image, painter.device() is the widget (at its screen's ratio) while
    // the engine paints into the image, which may be denser.
    static qreal devicePixelRatio(const QPainter &painter);

    void arcSlot();
    void unipolarArc(double value);
    // Anchored at 12 o'clock and reaching to where a unipolar arc of the same value would end, so
    // 0.5 draws nothing and the two halves read as negative and positive.
    void bipolarArc(double value);
    // image is a disc made for 2 x wheel radius logical pixels at the paint device's ratio.
    void disc(const QImage &image);
    void indicator();
    void crosshair();

private:
    // startDegrees and sweepDegrees in screen angles (clockwise).
    void _valueArc(double startDegrees, double sweepDegrees);

    QPainter &_painter;
    const WheelPaintState &_state;
    Style _style;
};

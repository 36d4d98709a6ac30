#pragma once
// Where the pieces of a knob's drag overlay go in its window: the drag bar centred on the knob, below
// the control or above it when it would not fit, kept inside the window; the copy strip beside the
// bar; and the balloon that joins a circle around the knob with the grown bar.

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

struct KnobOverlayGeometry {
    static constexpr qreal kBarWidth = 400;
    static constexpr qreal kBarHeight = 60;
    static constexpr qreal kBarGap = 4;
    static constexpr qreal kWindowMargin = 8;
    static constexpr qreal kStripHeight = 24;
    static constexpr qreal kStripBelowOffset = 52; // from the bar's top when the bar is below
    static constexpr qreal kStripAboveOffset = 16; // above the bar's top when the bar is above
    static constexpr qreal kCircleGrow = 24;
    static constexpr qreal kBarGrow = 16;

    // control: the knob control in window coordinates; faceSize: its knob diameter.
    static KnobOverlayGeometry compute(QRectF control, qreal faceSize, QSizeF window, bool hasAddress);

    QRectF control;
    QPointF knobCentre;
    qreal knobRadius = 0;
    QRectF bar;
    bool barBelow = true;
    QRectF strip; // empty without an address

    // The backdrop: the circle around the knob united with the bar grown on every side.
    QPainterPath balloon() const;
    // The pieces that take the pointer: copy, bar and strip.
    QRectF interactiveBounds() const;
};

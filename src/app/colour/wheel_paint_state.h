#pragma once
// What a wheel hands to its painter each frame: the current position and arc value and where the
// disc sits. Positions are in the unit disc with y growing downwards, like the screen.

#include <QPainter>
#include <QPointF>

#include <functional>

struct WheelPaintState {
    double wheelX = 0;
    double wheelY = 0;
    double arcValue = 0;
    double wheelRadius = 0;
    double outerRadius = 0;
    QPointF centre;

    // Where (wheelX, wheelY) lands on screen.
    QPointF indicatorCentre() const { return centre + QPointF(wheelX, wheelY) * wheelRadius; }
};

using WheelPainter = std::function<void(QPainter &, const WheelPaintState &)>;

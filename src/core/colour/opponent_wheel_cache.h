#pragma once
// Holds the last opponent-axis disc made for a colour-matrix wheel, so that painting a frame never
// regenerates it unless the wheel's size, pixel ratio or grey-axis position z has really changed.

#include <QImage>

class OpponentWheelCache {
public:
    // A z step of 0.01 moves every gain by 0.01 / sqrt(3), under 1.5 levels of an 8-bit channel:
    // not visible, and it keeps dragging a z arc from regenerating the disc on every pointer move.
    static constexpr double kZTolerance = 0.01;

    QImage image(int size, double z, qreal devicePixelRatio = 1.0);
    int generations() const { return _generations; }

private:
    QImage _image;
    int _size = -1;
    double _z = 0;
    qreal _dpr = 0;
    int _generations = 0;
};

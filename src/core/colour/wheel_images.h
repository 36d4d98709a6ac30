#pragma once
// The wheel discs the colour screens paint: the OKLCH hue/chroma disc (picker and grade wheel) and
// the opponent-axis disc (colour-matrix wheels). size is in logical pixels; the image is made at
// size x devicePixelRatio and tagged with that ratio so it stays sharp on high-density screens.

#include <QImage>

QImage oklchWheelImage(int size, double L, qreal devicePixelRatio = 1.0);
QImage opponentWheelImage(int size, double z, qreal devicePixelRatio = 1.0);

// Holds the last OKLCH disc made. A disc costs size^2 x 20 gamut tests, so a request within 0.01 of
// the cached lightness reuses it: dragging a lightness arc must not regenerate it on every move.
class OklchWheelCache {
public:
    QImage image(int size, double L, qreal devicePixelRatio = 1.0);
    int generations() const { return _generations; }

private:
    QImage _image;
    int _size = -1;
    double _L = 0;
    qreal _dpr = 0;
    int _generations = 0;
};

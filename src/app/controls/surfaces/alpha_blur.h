#pragma once
// Gaussian-like blur of an 8-bit coverage mask (three box passes each way), the one blur behind every
// soft shadow and glow of the kit. Pixels beyond the edge repeat the edge, so a mask padded with
// empty or full borders blurs without seams.

#include <QImage>

// mask: Format_Alpha8. sigma in device pixels; below 0.3 the mask is left as is.
void blurAlphaMask(QImage &mask, qreal sigma);

// A coverage mask coloured with one colour: ARGB32 premultiplied, same size and pixel ratio.
QImage colorizeMask(const QImage &mask, QColor color);

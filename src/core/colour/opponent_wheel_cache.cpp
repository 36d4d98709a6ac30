/*
 * Regenerates the disc only when size or pixel ratio differs or z has moved by the tolerance or
 * more from the last generated z, counting each regeneration.
 */
#include "colour/opponent_wheel_cache.h"

#include "colour/wheel_images.h"

#include <cmath>

QImage OpponentWheelCache::image(int size, double z, qreal devicePixelRatio)
{
    const bool reusable = !_image.isNull() && size == _size && devicePixelRatio == _dpr
                          && std::abs(z - _z) < kZTolerance;
    if (!reusable) {
        _image = opponentWheelImage(size, z, devicePixelRatio);
        _size = size;
        _z = z;
        _dpr = devicePixelRatio;
        ++_generations;
    }
    return _image;
}

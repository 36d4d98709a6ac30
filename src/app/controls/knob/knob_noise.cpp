/*
 * Keeps one grain texture for the process. request() schedules make() on a zero-delay timer, so
 * the texture is built once control returns to the event loop. The _running flag stops a second
 * scheduling, and ready() is emitted once the texture is stored.
 */
#include "knob_noise.h"

#include <QTimer>

#include <random>

KnobNoise &KnobNoise::instance()
{
    static KnobNoise *noise = new KnobNoise; // lives as long as the process, like the knobs' cache
    return *noise;
}

bool KnobNoise::request()
{
    if (isReady() || _running)
        return false;
    _running = true;
    QTimer::singleShot(0, this, [this] {
        _texture = make();
        _running = false;
        emit ready();
    });
    return true;
}

QImage KnobNoise::make()
{
    // The fixed seed makes the texture the same on every run.
    std::mt19937 generator(kSeed);
    std::uniform_int_distribution<int> level(0, 19);
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kSize; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kSize; ++x) {
            // Levels 0..19 give greys 128..147 at full alpha, so the premultiplied values equal
            // the plain ones.
            const int v = 128 + level(generator);
            line[x] = qRgba(v, v, v, 255);
        }
    }
    return image;
}

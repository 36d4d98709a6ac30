// Cost of turning a photo-sized image into a sprite (median cut, then the nearest palette colour
// of every pixel), which runs on the UI thread while the user waits. A 1920 x 1080 image is the
// largest width an upload keeps; it is shrunk afterwards, but the conversion cost is bounded by it.

#include "assets/median_cut.h"
#include "assets/sprite_conversion.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cmath>
#include <random>

namespace {

// Smooth gradients with texture and noise: many distinct colours, like a photograph.
QByteArray photoLike(int width, int height)
{
    QByteArray rgba(qsizetype(width) * height * 4, '\0');
    std::mt19937 random(42);
    std::uniform_int_distribution<int> noise(-12, 12);
    auto *p = reinterpret_cast<quint8 *>(rgba.data());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width;
            const double v = double(y) / height;
            const double texture = 40 * std::sin(x * 0.05) * std::cos(y * 0.07);
            auto channel = [&](double base) { return quint8(std::clamp(int(base + texture) + noise(random), 0, 255)); };
            *p++ = channel(255 * u);
            *p++ = channel(200 * v + 30);
            *p++ = channel(255 * (1 - u) * (0.5 + 0.5 * v));
            *p++ = 255;
        }
    }
    return rgba;
}

const QByteArray &fullHd()
{
    static const QByteArray image = photoLike(1920, 1080);
    return image;
}

void convertFullHd(benchmark::State &state)
{
    const QByteArray &image = fullHd();
    for (auto _ : state)
        benchmark::DoNotOptimize(convertSprite("photo", 1920, 1080, image));
    state.SetLabel("target < 100 ms");
}
BENCHMARK(convertFullHd)->Unit(benchmark::kMillisecond);

void medianCutFullHd(benchmark::State &state)
{
    const QByteArray &image = fullHd();
    for (auto _ : state)
        benchmark::DoNotOptimize(median_cut::medianCut(image));
}
BENCHMARK(medianCutFullHd)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// What the colour wheels cost: generating a 256 px disc (OKLCH and opponent-axis) at pixel ratios
// 1 and 2, and repainting the colour picker once its disc is cached.

#include "colour/oklch_color_picker.h"
#include "colour/wheel_images.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWheelSize = 256;

void oklchDisc(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(oklchWheelImage(kWheelSize, 0.7, ratio));
}
BENCHMARK(oklchDisc)->Name("wheel/oklchDisc256/ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void opponentDisc(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(opponentWheelImage(kWheelSize, 0.0, ratio));
}
BENCHMARK(opponentDisc)->Name("wheel/opponentDisc256/ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One frame of the picker with its disc already made: arcs, the blitted disc, crosshair, indicator.
void pickerRepaintWarm(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0));
    OklchColorPicker picker(QColor(200, 120, 60), kWheelSize);
    QImage target(picker.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    picker.render(&target); // makes the disc
    for (auto _ : state) {
        picker.render(&target);
        benchmark::ClobberMemory();
    }
    state.counters["discsMade"] = picker.discGenerations();
}
BENCHMARK(pickerRepaintWarm)->Name("wheel/pickerRepaintWarm256/ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

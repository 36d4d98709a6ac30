// Baking the colour field, which runs on the interface thread after every pointer move of a drag:
// the 220 cell gains from 16 points in each mode, with the blob the next tick sends. Aim: at most
// 0.2 ms per bake, so a drag never waits on it.

#include "sends/color_field.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kPoints = 16;

// Points spread over the frame with overlapping radii, so every cell meets several.
std::vector<UcPoint> spreadPoints()
{
    std::vector<UcPoint> points;
    for (int k = 0; k < kPoints; ++k) {
        UcPoint p;
        p.x = std::fmod(0.13 + 0.61803 * k, 1.0);
        p.y = std::fmod(0.29 + 0.38197 * k, 1.0);
        p.amount = 0.4 + 0.035 * k;
        p.falloff = 0.1 + 0.05 * (k % 8);
        p.setHue(47.0 * k);
        points.push_back(p);
    }
    return points;
}

void bake(benchmark::State &state, ColorFieldMode mode)
{
    const std::vector<UcPoint> points = spreadPoints();
    for (auto _ : state)
        benchmark::DoNotOptimize(bakeColorField(points, mode));
    state.counters["cells"] = ColorFieldCells::kCount;
    state.counters["points"] = kPoints;
}

void bakeFalloff16(benchmark::State &state) { bake(state, ColorFieldMode::falloff); }
void bakeFill16(benchmark::State &state) { bake(state, ColorFieldMode::fill); }

void bakeAndPackFalloff16(benchmark::State &state)
{
    const std::vector<UcPoint> points = spreadPoints();
    for (auto _ : state)
        benchmark::DoNotOptimize(colorFieldCellsBlob(bakeColorField(points, ColorFieldMode::falloff)));
}

} // namespace

BENCHMARK(bakeFalloff16)->Unit(benchmark::kMicrosecond);
BENCHMARK(bakeFill16)->Unit(benchmark::kMicrosecond);
BENCHMARK(bakeAndPackFalloff16)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

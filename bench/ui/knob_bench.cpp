// What a page of knobs costs to paint: 200 knobs of 60 px rendered into an image with an empty face
// cache, with every value changed to appearances already cached, and one knob's value change
// repainting only that knob, at pixel ratios 1 and 2.

#include "controls/knob/knob_painter.h"
#include "controls/knob/rotary_knob.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kKnobs = 200;
constexpr int kColumns = 20;
constexpr int kCellWidth = 70;
constexpr int kCellHeight = 90;

// A page of knobs laid out in a grid, each with its own range position and caption.
struct KnobPage {
    KnobPage()
    {
        page.resize(kColumns * kCellWidth, (kKnobs / kColumns) * kCellHeight);
        for (int i = 0; i < kKnobs; ++i) {
            RotaryKnobProps props;
            props.max = 360;
            props.value = valueA(i);
            props.format = QStringLiteral("%.1f");
            props.label = QStringLiteral("Knob %1").arg(i + 1);
            props.size = 60;
            props.snapConfig.snapPoints = {0, 90, 180, 270, 360};
            props.snapConfig.threshold = 7.2;
            auto *knob = new RotaryKnob(props, &page);
            knob->move((i % kColumns) * kCellWidth + 5, (i / kColumns) * kCellHeight + 5);
            knob->resize(knob->sizeHint());
            knobs.push_back(knob);
        }
    }
    // Two sets of values: together at most 400 appearances, so both fit in the cache.
    static double valueA(int i) { return (i % 120) * 1.5; }
    static double valueB(int i) { return 180 + (i % 80) * 1.5; }

    void setValues(bool b)
    {
        for (int i = 0; i < kKnobs; ++i) {
            RotaryKnobProps props = knobs[i]->props();
            props.value = b ? valueB(i) : valueA(i);
            knobs[i]->setProps(props);
        }
    }

    QImage target(qreal ratio) const
    {
        QImage image(page.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        return image;
    }

    QWidget page;
    std::vector<RotaryKnob *> knobs;
};

void KnobPageCold(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0));
    KnobPage page;
    QImage image = page.target(ratio);
    for (auto _ : state) {
        KnobPainter::clearCache();
        page.page.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["knobs"] = kKnobs;
}

void KnobPageWarmAllValuesChange(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0));
    KnobPage page;
    QImage image = page.target(ratio);
    KnobPainter::clearCache();
    page.setValues(true);
    page.page.render(&image);
    page.setValues(false);
    page.page.render(&image);
    bool b = false;
    for (auto _ : state) {
        b = !b;
        page.setValues(b);
        page.page.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["cached"] = KnobPainter::cacheSize();
}

void KnobOneValueChange(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0));
    KnobPage page;
    QImage image = page.target(ratio);
    KnobPainter::clearCache();
    page.page.render(&image);
    RotaryKnob *knob = page.knobs[57];
    RotaryKnobProps props = knob->props();
    const double values[] = {100, 200};
    int turn = 0;
    for (auto _ : state) {
        props.value = values[turn++ % 2];
        knob->setProps(props);
        // What a repaint of that knob alone costs: the page is rendered through the knob's rectangle.
        const QRegion region(knob->geometry());
        page.page.render(&image, region.boundingRect().topLeft(), region);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(KnobPageCold)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(KnobPageWarmAllValuesChange)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(KnobOneValueChange)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

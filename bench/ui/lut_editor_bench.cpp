// What a frame of the curve editor costs while a point is dragged with posterize on, at 1200 x 800:
// each iteration moves the point (model, local dispatch of the curves) and repaints the plot, the
// kept grid layer reused. Pixel ratios 1 and 2.

#include "binding/binding_context.h"
#include "binding/osc_path_segment.h"
#include "colour/lut_editor.h"
#include "colour/lut_plot.h"
#include "registry/osc_registry.h"
#include "sends/poster_pattern.h"

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void lutEditorDragFrame(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0));
    OscRegistry registry;
    QWidget window;
    provideBindingContext(&window, {&registry, nullptr});
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *editor = new LUTEditor(16, tone_curve_protocol::kSend1GradeBase);
    layout->addWidget(new OscPathSegment(QStringLiteral("send/1"), new OscPathSegment(QStringLiteral("color/lut"), editor)));
    window.resize(1200, 800);
    window.show();
    QCoreApplication::processEvents();

    // Posterize on with fifteen regions, some striped and one letting the picture through.
    editor->applyPreset(kPosterPresets[3]); // Gray 16
    using namespace poster_protocol;
    registry.dispatch(kBand, {3, poster_pattern::kZebraRising, 0x3070E0});
    registry.dispatch(kBand, {6, poster_pattern::kOriginal, 0});
    registry.dispatch(kBand, {9, poster_pattern::kZebraVertical, 0xE0A040});
    registry.dispatch(kBand, {12, poster_pattern::kZebraHorizontal, 0x40E0A0});

    LutPlot *plot = editor->plot();
    QImage target(plot->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    plot->render(&target);

    const QPointF held = editor->state().curves.channel(CurveChannel::Y)[2];
    editor->pressPoint(held);
    int step = 0;
    double editMs = 0;
    double paintMs = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        const auto start = Clock::now();
        const double dy = 0.03 * ((step++ % 8) - 4) / 4;
        editor->dragPoint({held.x(), held.y() + dy});
        const auto edited = Clock::now();
        plot->render(&target);
        benchmark::ClobberMemory();
        editMs += ms(edited - start);
        paintMs += ms(Clock::now() - edited);
    }
    editor->releasePoint();
    const double frames = double(state.iterations());
    state.counters["frameMs"] = (editMs + paintMs) / frames;
    state.counters["editMs"] = editMs / frames;
    state.counters["paintMs"] = paintMs / frames;
    state.counters["layerRenders"] = plot->painter().layerRenders();
    state.counters["regions"] = double(editor->state().thresholds().size() + 1);
}
BENCHMARK(lutEditorDragFrame)->Name("lutEditor/dragFrame1200x800/ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

// One frame of the Mixer page while an AUTO crossfade runs on send 1: the step's new weights given
// to the layer cells (their controls updated, their messages through the registry) and the whole
// page painted at 1200 x 800 (target: at most 4 ms a frame).

#include "binding/binding_context.h"
#include "mixer/crossfader.h"
#include "mixer/mixer_matrix.h"
#include "mixer/mixer_row.h"
#include "mixer/mixer_state.h"
#include "registry/osc_registry.h"
#include "shell/pages/shell_pages.h"

#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace std::chrono_literals;

void BM_MixerPageFrameDuringAuto(benchmark::State &state)
{
    OscRegistry registry; // no link: the messages stop at the registry
    MixerPage page;
    provideBindingContext(&page, {&registry, nullptr});
    page.resize(1200, 800);
    page.show();
    QCoreApplication::processEvents();
    auto *matrix = page.findChild<MixerMatrix *>();
    std::chrono::microseconds now{0};
    matrix->setClock([&now] { return now; });
    for (int send = 1; send <= 3; ++send) {
        matrix->state().tap(send, send == 1 ? 2 : 1, ABGroup::a);
        matrix->state().tap(send, 4, ABGroup::b);
    }
    Crossfader *fader = matrix->row(1)->crossfader();
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    double target = 1.0;
    for (auto _ : state) {
        if (!fader->isAutoRunning()) {
            fader->startAuto(target);
            target = 1.0 - target;
        }
        now += 33ms;
        fader->frameTick();
        page.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_MixerPageFrameDuringAuto)->Unit(benchmark::kMillisecond);

} // namespace

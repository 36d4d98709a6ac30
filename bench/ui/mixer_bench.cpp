// One frame of the Mixer page while an AUTO crossfade runs on send 1: the step's new weights given
// to the layer cells (their controls updated, their messages through the registry), then either
// the whole page painted at 1200 x 800, or only what the step changes on screen (the crossfader
// and the two grouped cells), as a window repaints it (target: at most 4 ms a frame).

#include "binding/binding_context.h"
#include "mixer/crossfader.h"
#include "mixer/mixer_cell.h"
#include "mixer/mixer_matrix.h"
#include "mixer/mixer_row.h"
#include "mixer/mixer_state.h"
#include "registry/osc_registry.h"
#include "shell/pages/shell_pages.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <benchmark/benchmark.h>

namespace {

using namespace std::chrono_literals;

void runAuto(benchmark::State &state, bool wholePage)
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
    QRegion changed;
    for (const QWidget *w : {static_cast<const QWidget *>(fader), static_cast<const QWidget *>(matrix->row(1)->cell(2)),
                             static_cast<const QWidget *>(matrix->row(1)->cell(3))})
        changed += QRect(w->mapTo(&page, QPoint(0, 0)), w->size());
    double target = 1.0;
    for (auto _ : state) {
        if (!fader->isAutoRunning()) {
            fader->startAuto(target);
            target = 1.0 - target;
        }
        now += 33ms;
        fader->frameTick();
        if (wholePage)
            page.render(&image);
        else
            page.render(&image, QPoint(), changed);
        benchmark::DoNotOptimize(image.constBits());
    }
}
void BM_MixerPageFrameDuringAuto(benchmark::State &state) { runAuto(state, true); }
void BM_MixerPageRepaintDuringAuto(benchmark::State &state) { runAuto(state, false); }
BENCHMARK(BM_MixerPageFrameDuringAuto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixerPageRepaintDuringAuto)->Unit(benchmark::kMillisecond);

} // namespace

// What the DAC card adds to opening a send page: the card built inside its send's DAC segment,
// laid out and painted once at the width the page gives it; and the first reveal of DTG2's line
// types, which builds their sixteen rows then.

#include "binding/binding_context.h"
#include "binding/osc_path_segment.h"
#include "dac/dac_card.h"
#include "dac/expand_button.h"
#include "link/network.h"
#include "registry/osc_registry.h"

#include <QCoreApplication>
#include <QImage>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

const QSize kCardSize(1100, 1100); // the send page's width less its margins

struct Host {
    OscRegistry registry;
    Network network{registry};
    QWidget window;
    QImage image{kCardSize, QImage::Format_ARGB32_Premultiplied};

    Host()
    {
        provideBindingContext(&window, {&registry, &network});
        new QVBoxLayout(&window);
        window.resize(kCardSize);
        window.show();
    }

    void settleAndPaint()
    {
        for (int level = 0; level < 16; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
};

void DacCardOpen(benchmark::State &state)
{
    Host host;
    for (auto _ : state) {
        auto *segment = new OscPathSegment(QStringLiteral("dac/1"), new DacCard);
        host.window.layout()->addWidget(segment);
        segment->show();
        host.settleAndPaint();
        state.PauseTiming();
        delete segment;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void DacCardRevealLineTypes(benchmark::State &state)
{
    Host host;
    for (auto _ : state) {
        state.PauseTiming();
        auto *card = new DacCard;
        auto *segment = new OscPathSegment(QStringLiteral("dac/1"), card);
        host.window.layout()->addWidget(segment);
        segment->show();
        host.settleAndPaint();
        state.ResumeTiming();
        card->lineTypesButton()->setExpanded(true);
        host.settleAndPaint();
        state.PauseTiming();
        delete segment;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(DacCardOpen)->Name("dacCard/open1100")->Unit(benchmark::kMillisecond);
BENCHMARK(DacCardRevealLineTypes)->Name("dacCard/revealLineTypes")->Unit(benchmark::kMillisecond);

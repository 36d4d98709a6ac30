// Opening a send page: every card of the page built and the page painted once at 1200 x 800 (the
// window's content area). Switching send pages: in a window holding all three, the next one made
// current, laid out and painted (target: within 16 ms, one frame at 60 Hz).

#include "binding/binding_context.h"
#include "fake_platform.h"
#include "link/network.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"
#include "shell/pages/shell_pages.h"

#include <QCoreApplication>
#include <QImage>
#include <QStackedWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QSize kPageSize(1200, 800);

struct Device {
    OscRegistry registry;
    AppContext context{registry, std::make_unique<Network>(registry), fakePlatformServices()};
};

// What the window does before a frame: layouts settled level by level, then the paint.
void settleAndPaint(QWidget &widget, QImage &image)
{
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void SendPageOpen(benchmark::State &state)
{
    Device device;
    QWidget window;
    provideBindingContext(&window, {&device.registry, &device.context.network()});
    window.resize(kPageSize);
    window.show();
    QImage image(kPageSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto *page = new SendPage(int(state.range(0)), device.context, &window);
        page->resize(kPageSize);
        page->show();
        settleAndPaint(*page, image);
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void SendPageSwitch(benchmark::State &state)
{
    Device device;
    QStackedWidget stack;
    provideBindingContext(&stack, {&device.registry, &device.context.network()});
    for (int n = 1; n <= 3; ++n)
        stack.addWidget(new SendPage(n, device.context));
    stack.resize(kPageSize);
    stack.show();
    QImage image(kPageSize, QImage::Format_ARGB32_Premultiplied);
    for (int n = 0; n < 3; ++n) { // every page shown once, as after a few minutes of use
        stack.setCurrentIndex(n);
        settleAndPaint(stack, image);
    }
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % 3;
        stack.setCurrentIndex(next);
        settleAndPaint(stack, image);
    }
}

} // namespace

BENCHMARK(SendPageOpen)->Name("sendPage/open1200x800/send")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SendPageSwitch)->Name("sendPage/switch1200x800")->Unit(benchmark::kMillisecond);

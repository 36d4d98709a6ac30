// The analog format card while a primary is dragged across its disc (target: at most 4 ms a
// frame). Each step moves channel 1's primary, which changes the matrix every wheel's danger zone
// depends on, except the dragged wheel's own: its zone depends on the two other primaries and its
// z, so it is reused from the last frame, while the two other wheels work theirs out again
// (about 2 700 candidate matrices each at 1200 px). Measured: one step painted for the dragged
// wheel, for one of the others, and for the three wheels as the window repaints them.
//
// Saving the parameter file with every page open (target: under 50 ms): the registry holds every
// address the pages register, with the simulated device's starting values where it has one.

#include "binding/binding_context.h"
#include "every_page.h"
#include "fake_platform.h"
#include "link/network.h"
#include "registry/osc_registry.h"
#include "registry/parameter_file.h"
#include "shell/app_context.h"
#include "video/analog_format_card.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

void mouse(QWidget *widget, QEvent::Type type, QPointF at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

enum class Painted { draggedWheel, otherWheel, allWheels };

void dragFrame(benchmark::State &state, Painted painted)
{
    OscRegistry registry; // no link: the matrix stops at the registry
    QWidget window;
    provideBindingContext(&window, {&registry, nullptr});
    auto *card = new AnalogFormatCard(&window);
    window.resize(700, 400);
    card->resize(700, 400);
    window.show();
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    AnalogFormatControls *controls = card->controls();
    PrimaryWheel *dragged = controls->wheel(0);
    const QPointF centre = dragged->discCentre();
    const double reach = dragged->geometry().discRadius() * 0.5;
    mouse(dragged, QEvent::MouseButtonPress, centre);

    std::vector<PrimaryWheel *> shown;
    if (painted != Painted::otherWheel)
        shown.push_back(dragged);
    if (painted != Painted::draggedWheel)
        shown.push_back(controls->wheel(1));
    if (painted == Painted::allWheels)
        shown.push_back(controls->wheel(2));
    std::vector<QImage> images;
    for (PrimaryWheel *wheel : shown)
        images.emplace_back(wheel->size(), QImage::Format_ARGB32_Premultiplied);

    double angle = 0;
    for (auto _ : state) {
        angle += 0.05;
        mouse(dragged, QEvent::MouseMove, centre + QPointF(std::cos(angle), std::sin(angle)) * reach);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            images[i].fill(Qt::transparent);
            shown[i]->render(&images[i]);
            benchmark::DoNotOptimize(images[i].constBits());
        }
    }
    mouse(dragged, QEvent::MouseButtonRelease, centre);
    state.counters["zones made"] = controls->wheel(1)->dangerZoneGenerations();
    state.counters["dragged zones made"] = dragged->dangerZoneGenerations();
}

void BM_AnalogWheelDraggedRepaint(benchmark::State &state) { dragFrame(state, Painted::draggedWheel); }
void BM_AnalogWheelOtherRepaint(benchmark::State &state) { dragFrame(state, Painted::otherWheel); }
void BM_AnalogWheelsFrameWhileDragging(benchmark::State &state) { dragFrame(state, Painted::allWheels); }

void BM_SaveParameterFileEveryPage(benchmark::State &state)
{
    OscRegistry registry;
    AppContext context{registry, std::make_unique<Network>(registry), fakePlatformServices()};
    QWidget window;
    bindEveryPage(window, context);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("parameters.json"));
    for (auto _ : state)
        writeParameterFile(path, registry);
    state.counters["addresses"] = double(registry.allParams().size());
    state.counters["bytes"] = double(QFileInfo(path).size());
}

} // namespace

BENCHMARK(BM_AnalogWheelDraggedRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalogWheelOtherRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalogWheelsFrameWhileDragging)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveParameterFileEveryPage)->Unit(benchmark::kMillisecond);

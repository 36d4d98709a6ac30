// The undo journal's costs: recording a value into the open step (per address), and undoing a step
// that touches every address of the whole window: how long the interface is held up at most while
// the values go out through the link's pacing and every bound view follows.

#include "every_page.h"
#include "fake_platform.h"
#include "link/network.h"
#include "sim_device.h"
#include "undo/undo_journal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kFullSystemAddresses = 2000;

bool connect(Network &network, SimDevice &device)
{
    if (!device.start())
        return false;
    QCoro::waitFor(network.connect(QStringLiteral("127.0.0.1"), device.port()));
    QElapsedTimer waited;
    waited.start();
    while (!network.isConnected() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return network.isConnected();
}

void BM_RecordPerAddress(benchmark::State &state)
{
    OscRegistry registry;
    Network network(registry);
    SimDevice device;
    if (!connect(network, device)) {
        state.SkipWithError("the simulated device did not answer");
        return;
    }
    UndoJournal journal(registry, network);
    QStringList addresses;
    for (int i = 0; i < kFullSystemAddresses; ++i) {
        addresses << QStringLiteral("/send/%1/bench/%2").arg(i % 3 + 1).arg(i);
        registry.registerAddress(addresses.back());
        registry.dispatch(addresses.back(), {0.25});
    }
    journal.beginGesture(); // one step holding every address, as a load or a long drag does
    double value = 0.5;
    for (auto _ : state) {
        for (const QString &address : addresses)
            journal.recordSend(address, {value});
        value += 0.001;
    }
    journal.endGesture();
    state.SetItemsProcessed(state.iterations() * addresses.size());
    state.counters["ns per address"] = benchmark::Counter(double(state.iterations() * addresses.size()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UndoFullSystemStep(benchmark::State &state)
{
    OscRegistry registry;
    SimDevice device;
    AppContext context{registry, std::make_unique<Network>(registry), fakePlatformServices()};
    if (!connect(context.network(), device)) {
        state.SkipWithError("the simulated device did not answer");
        return;
    }
    QWidget window;
    bindEveryPage(window, context);
    for (int i = int(registry.allParams().size()); i < kFullSystemAddresses + 100; ++i) {
        const QString address = QStringLiteral("/output/bench/%1").arg(i);
        registry.registerAddress(address);
        registry.dispatch(address, {i});
    }
    UndoJournal &journal = context.journal();
    double longest = 0;
    qsizetype addresses = 0;
    for (auto _ : state) {
        journal.clear();
        journal.recordSnapshot(QStringLiteral("Preset"), QStringLiteral("/"));
        addresses = qsizetype(journal.steps().front().changes.size());
        // A turn of the event loop every time it gets the chance: the gap between two turns is
        // how long the interface was held up.
        QElapsedTimer sinceTurn;
        QTimer ticker;
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTurn.nsecsElapsed() / 1e6);
            sinceTurn.restart();
        });
        journal.undo();
        sinceTurn.start();
        ticker.start();
        while (journal.isApplying())
            QCoreApplication::processEvents();
        ticker.stop();
    }
    state.counters["addresses"] = double(addresses);
    state.counters["longest stall ms"] = longest;
}

} // namespace

BENCHMARK(BM_RecordPerAddress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoFullSystemStep)->Unit(benchmark::kMillisecond)->Iterations(5);

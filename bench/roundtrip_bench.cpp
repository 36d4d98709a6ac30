// Request/reply pairs per second on loopback: the controller's RequestReply asks the simulated
// device for a stored value and waits for the answer, one request at a time as every flow does.
// Both ends share one event loop here, so the figure includes the device's own work.

#include "link/network.h"
#include "registry/osc_registry.h"
#include "registry/request_reply.h"
#include "sim_device.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPairsPerIteration = 200;

QCoro::Task<int> askRepeatedly(RequestReply &requests, int count)
{
    int answered = 0;
    for (int i = 0; i < count; ++i) {
        if (co_await requests.ask(QStringLiteral("/device/fw_version"), {}, std::chrono::milliseconds{1000}))
            ++answered;
    }
    co_return answered;
}

void requestReplyRoundTrips(benchmark::State &state)
{
    SimDevice device;
    if (!device.start()) {
        state.SkipWithError("the simulated device could not start");
        return;
    }
    device.setValue(QStringLiteral("/device/fw_version"), {QStringLiteral("1.0.0")});
    OscRegistry registry;
    Network network(registry);
    QCoro::waitFor(network.connect(QStringLiteral("127.0.0.1"), device.port()));
    const QDeadlineTimer deadline(3000);
    while (!network.isConnected() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!network.isConnected()) {
        state.SkipWithError("no answer from the simulated device");
        return;
    }
    RequestReply requests(network, registry);
    int answered = 0;
    for (auto _ : state)
        answered += QCoro::waitFor(askRepeatedly(requests, kPairsPerIteration));
    if (answered != int(state.iterations()) * kPairsPerIteration)
        state.SkipWithError("some requests went unanswered");
    state.SetItemsProcessed(state.iterations() * kPairsPerIteration);
    state.counters["pairs_per_s"] = benchmark::Counter(double(state.iterations() * kPairsPerIteration),
                                                       benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(requestReplyRoundTrips)->Name("roundtrip/request_reply/sim")->UseRealTime()->Unit(benchmark::kMillisecond);

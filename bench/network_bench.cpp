// The link's transmit path: 1000 control changes wait in the Network's queue, then one flush packs
// them into bundles of at most 1400 bytes and writes them to a UDP socket on 127.0.0.1. The socket
// plays the device: it answers the handshake, then is drained between iterations (outside the
// timed part) so every flush meets an empty receive buffer.

#include "bench_messages.h"

#include "link/network.h"
#include "link/osc_writer.h"
#include "registry/osc_registry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kQueued = 1000;

struct Queue {
    std::vector<QString> addresses;
    std::vector<OscArgs> args;
    Queue()
    {
        for (int i = 0; i < kQueued; ++i) {
            addresses.push_back(QStringLiteral("/send/%1/color/gain").arg(i % 64 + 1));
            args.push_back(OscArgs{OscValue(float(i % 100) / 100.0f)});
        }
    }
    std::vector<QByteArray> encoded() const
    {
        std::vector<QByteArray> out;
        for (size_t i = 0; i < addresses.size(); ++i)
            out.push_back(osc::encodeMessage(addresses[i], args[i]));
        return out;
    }
};

template <typename Pred>
bool processEventsUntil(Pred pred)
{
    const QDeadlineTimer deadline(3000);
    while (!pred() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}

// Reads every datagram waiting on the socket; returns how many there were.
qint64 drain(QUdpSocket &socket)
{
    qint64 n = 0;
    char buffer[2048];
    while (socket.hasPendingDatagrams()) {
        socket.readDatagram(buffer, sizeof buffer);
        ++n;
    }
    return n;
}

void flush1000(benchmark::State &state)
{
    QUdpSocket device;
    if (!device.bind(QHostAddress::LocalHost, 0)) {
        state.SkipWithError("the device socket could not bind");
        return;
    }
    // Nothing but the flush may send while the benchmark runs: no probes, keep-alives or watchdog.
    LinkTiming timing;
    timing.probeInterval = timing.keepAliveInterval = timing.watchdogInterval = std::chrono::hours(1);
    OscRegistry registry;
    Network network(registry, timing);
    try {
        QCoro::waitFor(network.connect(QStringLiteral("127.0.0.1"), device.localPort()));
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    // The handshake: "/sync" arrives, "/ack" goes back.
    if (!processEventsUntil([&] { return device.hasPendingDatagrams(); })) {
        state.SkipWithError("no handshake from the link");
        return;
    }
    const QNetworkDatagram sync = device.receiveDatagram();
    device.writeDatagram(osc::encodeMessage(u"/ack", {}), sync.senderAddress(), quint16(sync.senderPort()));
    if (!processEventsUntil([&] { return network.isConnected(); })) {
        state.SkipWithError("the link did not take the acknowledgement");
        return;
    }

    const Queue queue;
    const auto bundles = Network::bundleSizes(queue.encoded(), link_limits::kMaxBundleBytes);
    drain(device);
    qint64 received = 0;
    for (auto _ : state) {
        state.PauseTiming();
        received += drain(device);
        network.flushNow(); // opens a fresh pacing window, so the sends below wait in the queue
        for (size_t i = 0; i < queue.addresses.size(); ++i)
            network.sendOscMessage(queue.addresses[i], queue.args[i]);
        state.ResumeTiming();
        network.flushNow();
    }
    received += drain(device);

    state.SetItemsProcessed(state.iterations() * kQueued);
    state.counters["datagrams"] = double(bundles.size());
    state.counters["received"] = double(received) / double(std::max<qint64>(state.iterations(), 1));
    if (received != state.iterations() * qint64(bundles.size()))
        state.SetLabel("the device did not receive one datagram per bundle");
}

// The grouping step of the flush on its own.
void bundleSizes1000(benchmark::State &state)
{
    const auto encoded = Queue().encoded();
    for (auto _ : state) {
        auto groups = Network::bundleSizes(encoded, link_limits::kMaxBundleBytes);
        benchmark::DoNotOptimize(groups.data());
    }
    state.SetItemsProcessed(state.iterations() * kQueued);
}

} // namespace

BENCHMARK(flush1000)->Name("flush/1000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(bundleSizes1000)->Name("bundle_sizes/1000/ours")->Unit(benchmark::kMicrosecond);

// Bulk transfers on loopback: a 1 MiB flash rewrite (erase, 896-byte chunks each acknowledged,
// verify) and a 1 MiB firmware upload (chunks of the size the device grants), against the simulated
// device in this process and against the delvo-sim program in a process of its own. Each is set
// against the raw stop-and-wait rate of plain UDP sockets measured in the same run with datagrams
// of the same size: fraction_of_raw is how much of what the network alone allows the whole stack
// (codec, link, registry, coroutines and the device's own work) keeps. In this process the
// controller and the device share one thread, and raw is two sockets on one thread; in its own
// process the device works alongside, and raw has its far end on a thread of its own, since each
// datagram must then wake the other side (fraction_of_same_thread_raw sets it against the first).
// Under the device's seeded loss fault each transfer is timed next to the same transfer without
// loss in the same run: x_lossless is how many times longer the lossy one took.

#include "assets/flash_map.h"
#include "assets/nor_client.h"
#include "firmware/firmware_upload.h"
#include "firmware_service.h"
#include "link/network.h"
#include "mcuboot_image.h"
#include "nor_flash.h"
#include "registry/osc_registry.h"
#include "sim_device.h"
#include "sim_setup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <ctime>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr qint64 kBlobBytes = 1024 * 1024;
constexpr int kReplyBytes = 32;        // an acknowledgement: address, a status, an index
constexpr int kRequestOverhead = 64;   // address, type tags, chunk index or address, CRC
constexpr int kBaselineRuns = 5;
constexpr int kBaselineRoundTrips = 600; // per run

qint64 threadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Wall-clock time and this thread's processor time since it was made.
class Stopwatch {
public:
    Stopwatch() : _cpuAtStart(threadCpuNanoseconds()) { _wall.start(); }

    struct Reading {
        qint64 wallNanoseconds = 0;
        qint64 cpuNanoseconds = 0;
    };
    Reading read() const { return {_wall.nsecsElapsed(), threadCpuNanoseconds() - _cpuAtStart}; }

private:
    QElapsedTimer _wall;
    qint64 _cpuAtStart;
};

struct RawRate {
    double roundTripsPerSecond = 0;    // wall-clock
    double roundTripsPerCpuSecond = 0; // both ends work on this thread
};

// Round trips of plain UDP sockets, stop-and-wait: one request of requestBytes, one small reply,
// blocking reads, no event loop. The best of several short runs: on a shared machine one run's
// rate tells as much about the neighbours as about the network.
RawRate rawRoundTrips(int requestBytes)
{
    QUdpSocket controller;
    QUdpSocket device;
    if (!controller.bind(QHostAddress::LocalHost, 0) || !device.bind(QHostAddress::LocalHost, 0))
        return {};
    const QByteArray request(requestBytes, 'r');
    const QByteArray reply(kReplyBytes, 'a');
    RawRate best;
    for (int run = 0; run < kBaselineRuns; ++run) {
        const Stopwatch stopwatch;
        for (int i = 0; i < kBaselineRoundTrips; ++i) {
            controller.writeDatagram(request, QHostAddress::LocalHost, device.localPort());
            if (!device.waitForReadyRead(1000))
                return {};
            const QNetworkDatagram got = device.receiveDatagram();
            device.writeDatagram(reply, got.senderAddress(), quint16(got.senderPort()));
            if (!controller.waitForReadyRead(1000))
                return {};
            controller.receiveDatagram();
        }
        const Stopwatch::Reading took = stopwatch.read();
        best.roundTripsPerSecond = std::max(best.roundTripsPerSecond, kBaselineRoundTrips / (took.wallNanoseconds / 1e9));
        best.roundTripsPerCpuSecond = std::max(best.roundTripsPerCpuSecond, kBaselineRoundTrips / (took.cpuNanoseconds / 1e9));
    }
    return best;
}

// The same stop-and-wait with the far end answering, blocking, from a thread of its own: each
// datagram must now wake the other side, as it must for a device in another process. That wake is
// the network's cost, not the stack's, so a device in its own process is set against this rate.
RawRate rawRoundTripsToAnotherThread(int requestBytes)
{
    QUdpSocket controller;
    if (!controller.bind(QHostAddress::LocalHost, 0))
        return {};
    std::promise<quint16> devicePort;
    std::future<quint16> portBound = devicePort.get_future();
    std::thread device([&devicePort] {
        QUdpSocket socket;
        if (!socket.bind(QHostAddress::LocalHost, 0)) {
            devicePort.set_value(0);
            return;
        }
        devicePort.set_value(socket.localPort());
        const QByteArray reply(kReplyBytes, 'a');
        for (int i = 0; i < kBaselineRuns * kBaselineRoundTrips && socket.waitForReadyRead(1000); ++i) {
            const QNetworkDatagram got = socket.receiveDatagram();
            socket.writeDatagram(reply, got.senderAddress(), quint16(got.senderPort()));
        }
    });
    const quint16 port = portBound.get();
    const QByteArray request(requestBytes, 'r');
    RawRate best;
    for (int run = 0; port != 0 && run < kBaselineRuns; ++run) {
        const Stopwatch stopwatch;
        bool answered = true;
        for (int i = 0; i < kBaselineRoundTrips && answered; ++i) {
            controller.writeDatagram(request, QHostAddress::LocalHost, port);
            answered = controller.waitForReadyRead(1000);
            controller.receiveDatagram();
        }
        if (!answered) {
            best = {};
            break;
        }
        const Stopwatch::Reading took = stopwatch.read();
        best.roundTripsPerSecond = std::max(best.roundTripsPerSecond, kBaselineRoundTrips / (took.wallNanoseconds / 1e9));
    }
    device.join();
    return best;
}

// The raw rate a transfer is set against: with the device on this thread, the same thread's; with
// the device in a process of its own, the rate with a thread of its own.
RawRate rawRoundTripsLike(bool deviceOnThisThread, int requestBytes)
{
    return deviceOnThisThread ? rawRoundTrips(requestBytes) : rawRoundTripsToAnotherThread(requestBytes);
}

// The timed part of each iteration: their sum and the fastest, in wall-clock and processor time.
struct TransferTimes {
    qint64 totalNanoseconds = 0;
    qint64 fastestNanoseconds = std::numeric_limits<qint64>::max();
    qint64 fastestCpuNanoseconds = std::numeric_limits<qint64>::max();

    void add(Stopwatch::Reading took)
    {
        totalNanoseconds += took.wallNanoseconds;
        fastestNanoseconds = std::min(fastestNanoseconds, took.wallNanoseconds);
        fastestCpuNanoseconds = std::min(fastestCpuNanoseconds, took.cpuNanoseconds);
    }
};

// Runs a transfer to its end; the error's text when it failed (QCoro::waitFor alone would wait
// forever on a coroutine that throws).
template <typename T>
std::optional<std::string> runToEnd(QCoro::Task<T> task, T *result = nullptr)
{
    auto guarded = [](QCoro::Task<T> t, T *out) -> QCoro::Task<std::optional<std::string>> {
        try {
            T value = co_await std::move(t);
            if (out)
                *out = value;
        } catch (const std::exception &e) {
            co_return std::string(e.what());
        }
        co_return std::nullopt;
    };
    return QCoro::waitFor(guarded(std::move(task), result));
}

std::optional<std::string> runToEnd(QCoro::Task<> task)
{
    auto withValue = [](QCoro::Task<> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    };
    return runToEnd(withValue(std::move(task)));
}

// Connects the link to a device listening on the port; false, with the benchmark skipped, when
// it does not answer.
bool connectTo(benchmark::State &state, Network &network, quint16 port)
{
    QCoro::waitFor(network.connect(QStringLiteral("127.0.0.1"), port));
    const QDeadlineTimer deadline(3000);
    while (!network.isConnected() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!network.isConnected())
        state.SkipWithError("no answer from the simulated device");
    return network.isConnected();
}

// Starts the device and connects the link to it; false, with the benchmark skipped, when either fails.
bool startAndConnect(benchmark::State &state, SimDevice &device, Network &network)
{
    if (!device.start()) {
        state.SkipWithError("the simulated device could not start");
        return false;
    }
    return connectTo(state, network, device.port());
}

// The delvo-sim program in a process of its own, on a free port, with the given options.
class SimProcess {
public:
    ~SimProcess()
    {
        _process.terminate();
        if (!_process.waitForFinished(2000))
            _process.kill();
        _process.waitForFinished(2000);
    }

    // The port it listens on, or nothing when it did not start.
    std::optional<quint16> start(const QStringList &options)
    {
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start(QStringLiteral(DELVO_SIM_EXECUTABLE),
                       QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--no-live")} + options);
        const QRegularExpression listening(QStringLiteral("listening on .*:(\\d+)"));
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && _process.waitForReadyRead(int(deadline.remainingTime()))) {
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(_process.readAll()));
            if (match.hasMatch())
                return quint16(match.captured(1).toUInt());
        }
        return std::nullopt;
    }

private:
    QProcess _process;
};

QByteArray flashTestBlob()
{
    QByteArray blob(kBlobBytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 131 + i / 4093);
    return blob;
}

// A 1 MiB MCUboot image (header and hash trailer included), written to a file in dir.
std::optional<QString> firmwareTestImage(const QTemporaryDir &dir, qint64 *bytes)
{
    mcuboot::ImageContents contents;
    constexpr int kImageOverhead = mcuboot::kHeaderBytes + mcuboot::kTlvInfoBytes + mcuboot::kTlvEntryHeaderBytes + mcuboot::kSha256Bytes;
    contents.payload = QByteArray(kBlobBytes - kImageOverhead, '\x3c');
    const QByteArray image = mcuboot::buildImage(contents);
    const QString path = dir.filePath(QStringLiteral("fw.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return std::nullopt;
    *bytes = image.size();
    return path;
}

// The timed part only, since the firmware loop pauses for the device's reboot. fraction_of_raw
// takes the mean iteration; fraction_of_raw_best the fastest, against the best raw run, which is
// what a machine shared with other work still shows of the code's own speed. With the device on
// this thread, fraction_of_raw_cpu compares processor time, which neighbours do not inflate.
void reportAgainstRaw(benchmark::State &state, qint64 bytesPerIteration, int chunkBytes, RawRate raw,
                      const TransferTimes &times, bool deviceOnThisThread)
{
    state.SetBytesProcessed(state.iterations() * bytesPerIteration);
    state.counters["bytes_per_s"] = benchmark::Counter(double(state.iterations() * bytesPerIteration),
                                                       benchmark::Counter::kIsRate);
    state.counters["raw_bytes_per_s"] = raw.roundTripsPerSecond * chunkBytes;
    state.counters["raw_round_trips_per_s"] = raw.roundTripsPerSecond;
    if (deviceOnThisThread) {
        const double bytesPerCpuSecond = double(bytesPerIteration) / (double(times.fastestCpuNanoseconds) / 1e9);
        state.counters["fraction_of_raw_cpu"] = bytesPerCpuSecond / (raw.roundTripsPerCpuSecond * chunkBytes);
    }
    const double rawBytesPerSecond = raw.roundTripsPerSecond * chunkBytes;
    const double meanBytesPerSecond =
        double(state.iterations() * bytesPerIteration) / (double(times.totalNanoseconds) / 1e9);
    state.counters["fraction_of_raw"] = meanBytesPerSecond / rawBytesPerSecond;
    const double bestBytesPerSecond = double(bytesPerIteration) / (double(times.fastestNanoseconds) / 1e9);
    state.counters["fraction_of_raw_best"] = bestBytesPerSecond / rawBytesPerSecond;
    if (!deviceOnThisThread) {
        // Beside it, for comparison with the device on this thread: the same-thread raw rate.
        const double sameThreadBytesPerSecond = rawRoundTrips(chunkBytes + kRequestOverhead).roundTripsPerSecond * chunkBytes;
        state.counters["fraction_of_same_thread_raw"] = meanBytesPerSecond / sameThreadBytesPerSecond;
    }
}

// The lossy time next to the lossless one measured in the same run, per iteration.
void reportAgainstLossless(benchmark::State &state, qint64 losslessNanoseconds, qint64 lossyNanoseconds)
{
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["lossless_ms"] = double(losslessNanoseconds) / 1e6 / iterations;
    state.counters["lossy_ms"] = double(lossyNanoseconds) / 1e6 / iterations;
    state.counters["x_lossless"] = double(lossyNanoseconds) / double(losslessNanoseconds);
}

// One whole rewrite; its duration, or nothing (the benchmark skipped) when it failed.
std::optional<Stopwatch::Reading> timedFlashWrite(benchmark::State &state, NorClient &nor, const QByteArray &blob)
{
    const Stopwatch stopwatch;
    if (const auto error = runToEnd(nor.writeBlob(flash_map::kSpriteBlobStart, blob))) {
        state.SkipWithError(error->c_str());
        return std::nullopt;
    }
    return stopwatch.read();
}

// Rewrites 1 MiB on a device already connected; reports against raw stop-and-wait.
void flashWriteTo(benchmark::State &state, Network &network, OscRegistry &registry, bool deviceOnThisThread)
{
    const QByteArray blob = flashTestBlob();
    const RawRate raw = rawRoundTripsLike(deviceOnThisThread, flash_map::kChunkBytes + kRequestOverhead);
    NorClient nor(network, registry);
    TransferTimes times;
    for (auto _ : state) {
        const auto took = timedFlashWrite(state, nor, blob);
        if (!took)
            return;
        times.add(*took);
    }
    reportAgainstRaw(state, kBlobBytes, flash_map::kChunkBytes, raw, times, deviceOnThisThread);
}

void flashWrite(benchmark::State &state)
{
    auto flash = std::make_shared<NorFlash>();
    SimDevice device;
    installFlashServices(device, flash);
    OscRegistry registry;
    Network network(registry);
    if (startAndConnect(state, device, network))
        flashWriteTo(state, network, registry, true);
}

void flashWriteProcess(benchmark::State &state)
{
    SimProcess device;
    const auto port = device.start({QStringLiteral("--blank-flash")});
    if (!port) {
        state.SkipWithError("delvo-sim did not start");
        return;
    }
    OscRegistry registry;
    Network network(registry);
    if (connectTo(state, network, *port))
        flashWriteTo(state, network, registry, false);
}

// Lossless, then with the given loss each way (seeded), one rewrite each per iteration.
void flashWriteLossy(benchmark::State &state)
{
    auto flash = std::make_shared<NorFlash>();
    SimDevice device;
    installFlashServices(device, flash);
    OscRegistry registry;
    Network network(registry);
    if (!startAndConnect(state, device, network))
        return;
    const QByteArray blob = flashTestBlob();
    NorClient nor(network, registry);
    qint64 lossless = 0;
    qint64 lossy = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        device.setFaults({});
        const auto plain = timedFlashWrite(state, nor, blob);
        device.setFaults({.loss = double(state.range(0)) / 100}, seed++);
        state.ResumeTiming();
        const auto lost = timedFlashWrite(state, nor, blob);
        if (!plain || !lost)
            return;
        lossless += plain->wallNanoseconds;
        lossy += lost->wallNanoseconds;
    }
    device.setFaults({});
    reportAgainstLossless(state, lossless, lossy);
}

// Runs the event loop until the condition holds, for at most a second.
void processEventsUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(1000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One whole upload, then the wait for the device's short reboot (not timed).
std::optional<Stopwatch::Reading> timedFirmwareUpload(benchmark::State &state, FirmwareUpload &upload,
                                                      const QString &path, const std::function<void()> &awaitReboot)
{
    const Stopwatch stopwatch;
    bool sent = false;
    if (runToEnd(upload.upload(path), &sent) || !sent) {
        state.SkipWithError(upload.errorText().toStdString().c_str());
        return std::nullopt;
    }
    const Stopwatch::Reading took = stopwatch.read();
    upload.acknowledgeDone();
    awaitReboot();
    return took;
}

// Uploads 1 MiB images to a device already connected; reports against raw stop-and-wait.
void firmwareUploadTo(benchmark::State &state, Network &network, OscRegistry &registry, int chunkBytes,
                      bool deviceOnThisThread, const std::function<void()> &awaitReboot)
{
    QTemporaryDir dir;
    qint64 imageBytes = 0;
    const auto path = firmwareTestImage(dir, &imageBytes);
    if (!path) {
        state.SkipWithError("cannot write the image");
        return;
    }
    const RawRate raw = rawRoundTripsLike(deviceOnThisThread, chunkBytes + kRequestOverhead);
    FirmwareUpload upload(network, registry);
    TransferTimes times;
    for (auto _ : state) {
        const auto took = timedFirmwareUpload(state, upload, *path, awaitReboot);
        if (!took)
            return;
        times.add(*took);
    }
    reportAgainstRaw(state, imageBytes, chunkBytes, raw, times, deviceOnThisThread);
}

FirmwareSettings quickReboot()
{
    FirmwareSettings settings;
    settings.rebootTime = std::chrono::milliseconds{1};
    return settings;
}

void firmwareUpload(benchmark::State &state)
{
    SimDevice device;
    const FirmwareSettings settings = quickReboot();
    device.addService(std::make_unique<FirmwareService>(device, settings));
    OscRegistry registry;
    Network network(registry);
    if (startAndConnect(state, device, network))
        firmwareUploadTo(state, network, registry, *settings.grantedChunkBytes, true,
                         [&] { processEventsUntil([&] { return !device.isSilent(); }); });
}

void firmwareUploadProcess(benchmark::State &state)
{
    SimProcess device;
    const auto port = device.start({QStringLiteral("--reboot-ms"), QStringLiteral("1"), QStringLiteral("--blank-flash")});
    if (!port) {
        state.SkipWithError("delvo-sim did not start");
        return;
    }
    OscRegistry registry;
    Network network(registry);
    if (!connectTo(state, network, *port))
        return;
    // The device's reboot cannot be watched from here: it lasts 1 ms, so a short pause covers it.
    firmwareUploadTo(state, network, registry, *FirmwareSettings{}.grantedChunkBytes, false, [] {
        QElapsedTimer paused;
        paused.start();
        processEventsUntil([&] { return paused.elapsed() >= 20; });
    });
}

// Lossless, then with the given loss each way (seeded), one upload each per iteration.
void firmwareUploadLossy(benchmark::State &state)
{
    SimDevice device;
    device.addService(std::make_unique<FirmwareService>(device, quickReboot()));
    OscRegistry registry;
    Network network(registry);
    if (!startAndConnect(state, device, network))
        return;
    QTemporaryDir dir;
    qint64 imageBytes = 0;
    const auto path = firmwareTestImage(dir, &imageBytes);
    if (!path) {
        state.SkipWithError("cannot write the image");
        return;
    }
    FirmwareUpload upload(network, registry);
    auto awaitReboot = [&] { processEventsUntil([&] { return !device.isSilent(); }); };
    qint64 lossless = 0;
    qint64 lossy = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        device.setFaults({});
        const auto plain = timedFirmwareUpload(state, upload, *path, awaitReboot);
        device.setFaults({.loss = double(state.range(0)) / 100}, seed++);
        state.ResumeTiming();
        const auto lost = timedFirmwareUpload(state, upload, *path, awaitReboot);
        if (!plain || !lost)
            return;
        lossless += plain->wallNanoseconds;
        lossy += lost->wallNanoseconds;
    }
    device.setFaults({});
    reportAgainstLossless(state, lossless, lossy);
}

} // namespace

BENCHMARK(flashWrite)->Name("transfer/flash_write_1MiB/sim")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(flashWriteProcess)->Name("transfer/flash_write_1MiB/process")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(flashWriteLossy)->Name("transfer/flash_write_1MiB/sim_loss_pct")->Arg(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(firmwareUpload)->Name("transfer/firmware_upload_1MiB/sim")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(firmwareUploadProcess)->Name("transfer/firmware_upload_1MiB/process")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(firmwareUploadLossy)->Name("transfer/firmware_upload_1MiB/sim_loss_pct")->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

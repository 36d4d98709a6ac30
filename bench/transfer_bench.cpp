// Bulk transfers against the in-process simulated device on loopback: a 1 MiB flash rewrite
// (erase, 896-byte chunks each acknowledged, verify) and a 1 MiB firmware upload (chunks of the
// size the device grants). Each is set against the raw stop-and-wait rate of plain UDP sockets
// measured in the same run with datagrams of the same size: fraction_of_raw is how much of what
// the network alone allows the whole stack (codec, link, registry, coroutines and the device's
// own work, all on one thread) keeps.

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
#include <QTemporaryDir>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

constexpr qint64 kBlobBytes = 1024 * 1024;
constexpr int kReplyBytes = 32;        // an acknowledgement: address, a status, an index
constexpr int kRequestOverhead = 64;   // address, type tags, chunk index or address, CRC
constexpr int kBaselineRoundTrips = 3000;

// Round trips per second of plain UDP sockets, stop-and-wait: one request of requestBytes, one
// small reply, blocking reads, no event loop.
double rawRoundTripsPerSecond(int requestBytes)
{
    QUdpSocket controller;
    QUdpSocket device;
    if (!controller.bind(QHostAddress::LocalHost, 0) || !device.bind(QHostAddress::LocalHost, 0))
        return 0;
    const QByteArray request(requestBytes, 'r');
    const QByteArray reply(kReplyBytes, 'a');
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kBaselineRoundTrips; ++i) {
        controller.writeDatagram(request, QHostAddress::LocalHost, device.localPort());
        if (!device.waitForReadyRead(1000))
            return 0;
        const QNetworkDatagram got = device.receiveDatagram();
        device.writeDatagram(reply, got.senderAddress(), quint16(got.senderPort()));
        if (!controller.waitForReadyRead(1000))
            return 0;
        controller.receiveDatagram();
    }
    return kBaselineRoundTrips / (double(clock.nsecsElapsed()) / 1e9);
}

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

// Starts the device and connects the link to it; false, with the benchmark skipped, when either fails.
bool startAndConnect(benchmark::State &state, SimDevice &device, Network &network)
{
    if (!device.start()) {
        state.SkipWithError("the simulated device could not start");
        return false;
    }
    QCoro::waitFor(network.connect(QStringLiteral("127.0.0.1"), device.port()));
    const QDeadlineTimer deadline(3000);
    while (!network.isConnected() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!network.isConnected())
        state.SkipWithError("no answer from the simulated device");
    return network.isConnected();
}

// transferNanoseconds: the timed part only, since the firmware loop pauses for the device's reboot.
void reportAgainstRaw(benchmark::State &state, qint64 bytesPerIteration, int chunkBytes, double rawRoundTrips,
                      qint64 transferNanoseconds)
{
    state.SetBytesProcessed(state.iterations() * bytesPerIteration);
    state.counters["bytes_per_s"] = benchmark::Counter(double(state.iterations() * bytesPerIteration),
                                                       benchmark::Counter::kIsRate);
    state.counters["raw_bytes_per_s"] = rawRoundTrips * chunkBytes;
    state.counters["raw_round_trips_per_s"] = rawRoundTrips;
    const double bytesPerSecond = double(state.iterations() * bytesPerIteration) / (double(transferNanoseconds) / 1e9);
    state.counters["fraction_of_raw"] = bytesPerSecond / (rawRoundTrips * chunkBytes);
}

void flashWrite(benchmark::State &state)
{
    auto flash = std::make_shared<NorFlash>();
    SimDevice device;
    installFlashServices(device, flash);
    OscRegistry registry;
    Network network(registry);
    if (!startAndConnect(state, device, network))
        return;
    QByteArray blob(kBlobBytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 131 + i / 4093);
    const double raw = rawRoundTripsPerSecond(flash_map::kChunkBytes + kRequestOverhead);

    NorClient nor(network, registry);
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        clock.start();
        if (const auto error = runToEnd(nor.writeBlob(flash_map::kSpriteBlobStart, blob))) {
            state.SkipWithError(error->c_str());
            return;
        }
        nanoseconds += clock.nsecsElapsed();
    }
    reportAgainstRaw(state, kBlobBytes, flash_map::kChunkBytes, raw, nanoseconds);
}

void firmwareUpload(benchmark::State &state)
{
    SimDevice device;
    FirmwareSettings settings;
    settings.rebootTime = std::chrono::milliseconds{1};
    device.addService(std::make_unique<FirmwareService>(device, settings));
    OscRegistry registry;
    Network network(registry);
    if (!startAndConnect(state, device, network))
        return;
    mcuboot::ImageContents contents;
    constexpr int kImageOverhead = mcuboot::kHeaderBytes + mcuboot::kTlvInfoBytes + mcuboot::kTlvEntryHeaderBytes + mcuboot::kSha256Bytes;
    contents.payload = QByteArray(kBlobBytes - kImageOverhead, '\x3c'); // header and trailer make 1 MiB
    const QByteArray image = mcuboot::buildImage(contents);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fw.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size()) {
        state.SkipWithError("cannot write the image");
        return;
    }
    file.close();
    const int chunkBytes = *settings.grantedChunkBytes;
    const double raw = rawRoundTripsPerSecond(chunkBytes + kRequestOverhead);

    FirmwareUpload upload(network, registry);
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        clock.start();
        bool sent = false;
        if (runToEnd(upload.upload(path), &sent) || !sent) {
            state.SkipWithError(upload.errorText().toStdString().c_str());
            return;
        }
        nanoseconds += clock.nsecsElapsed();
        state.PauseTiming();
        upload.acknowledgeDone();
        QDeadlineTimer rebooted(1000); // the device answers again after its short reboot
        while (device.isSilent() && !rebooted.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.ResumeTiming();
    }
    reportAgainstRaw(state, image.size(), chunkBytes, raw, nanoseconds);
}

} // namespace

BENCHMARK(flashWrite)->Name("transfer/flash_write_1MiB/sim")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(firmwareUpload)->Name("transfer/firmware_upload_1MiB/sim")->UseRealTime()->Unit(benchmark::kMillisecond);

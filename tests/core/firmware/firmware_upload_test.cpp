// The firmware transfer: a whole image into the simulated device (which checks every chunk and the
// image and then reboots), and the handling of each acknowledgement against a scripted peer.

#include "assets/crc32.h"
#include "firmware/firmware_acks.h"
#include "firmware/firmware_protocol.h"
#include "firmware/firmware_upload.h"
#include "firmware_service.h"
#include "link/network.h"
#include "mcuboot_image.h"
#include "registry/osc_registry.h"
#include "sim_device.h"
#include "support/device_link.h"
#include "support/fast_timing.h"
#include "support/scripted_peer.h"
#include "test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace std::chrono_literals;

namespace {

// The request addresses the upload sends. The simulated device's listener and the scripted peer's
// handlers both match on them, so a change here must match the addresses FirmwareUpload really
// uses.
const QString kBegin = QStringLiteral("/firmware/begin");
const QString kChunk = QStringLiteral("/firmware/chunk");
const QString kEnd = QStringLiteral("/firmware/end");

// Gives each of the three steps half a second to be acknowledged. Only the simulated-device
// fixture uses this; the wire fixture sets its own 60 ms so that silence cases fail fast.
FirmwareTiming shortTiming()
{
    FirmwareTiming t;
    t.beginAck = 500ms;
    t.chunkAck = 500ms;
    t.endAck = 500ms;
    return t;
}

// A valid image of exactly the given size (header, payload and hash trailer).
QByteArray imageOfSize(int bytes)
{
    // The bytes every image carries besides its payload. Subtracting them makes header, payload
    // and trailer add up to exactly `bytes`, so callers must pass at least this much; every test
    // here passes 2500 or more.
    constexpr int kOverhead = mcuboot::kHeaderBytes + mcuboot::kTlvInfoBytes + mcuboot::kTlvEntryHeaderBytes
                              + mcuboot::kSha256Bytes;
    mcuboot::ImageContents contents;
    contents.payload.resize(bytes - kOverhead);
    // A varying pattern rather than zeros, so that a chunk sent from the wrong offset differs from
    // the image and fails the comparisons with image.mid() and the image check on the device.
    for (int i = 0; i < contents.payload.size(); ++i)
        contents.payload[i] = char(i * 13 + i / 256);
    // The simulated device reports this version as "2.0.1+7" on /device/fw_version once it has
    // rebooted into the image, which is what the reboot checks below wait for.
    contents.version = {2, 0, 1, 7};
    const QByteArray image = mcuboot::buildImage(contents);
    // Checked here so that chunk counts in the tests follow from the argument alone. For example,
    // 2500 bytes in 1024-byte chunks gives 1024, 1024 and 452.
    EXPECT_EQ(image.size(), bytes);
    return image;
}

// Writes images into a temporary directory that lives as long as the fixture. Writing the same
// name again truncates and replaces the earlier file.
class FirmwareFiles {
public:
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("delvo-fw.bin"))
    {
        const QString path = _dir.filePath(name);
        QFile file(path);
        // On failure the test is marked failed but the path is still returned, so the upload that
        // follows is handed a file that was never written.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

private:
    QTemporaryDir _dir;
};

// One /firmware/chunk request as the simulated device received it. The CRC arrives through
// toInt(), so comparisons cast it to quint32 before matching assets::crc32.
struct Chunk {
    qint64 index;
    qint64 crc;
    QByteArray bytes;
};

// The transfer against the simulated device's firmware receiver.
class FirmwareUploadSimTest : public DeviceLinkTest {
protected:
    // The short silence unit from quickWatchdog makes the link drop a silent device within a few
    // hundred milliseconds, which the reboot in start() must outlast.
    FirmwareUploadSimTest() : DeviceLinkTest(quickWatchdog()) {}

    // Must run once, before any upload. The listener is connected before connectDevice() so that
    // no firmware request can arrive unrecorded.
    void start(FirmwareSettings settings = {})
    {
        // The reboot silence is longer than the link's silence limit. The link must therefore ride
        // out the reboot itself, which the first test checks by expecting net.isConnected()
        // afterwards.
        settings.rebootTime = 500ms; // longer than the link's silence limit below
        device.addService(std::make_unique<FirmwareService>(device, settings));
        // Chunks are kept only when they carry exactly index, CRC and bytes. Every /firmware/
        // address is appended in arrival order, repeats included, so a resend shows up as a
        // duplicate.
        QObject::connect(&device, &SimDevice::messageReceived, [this](const QString &address, const OscArgs &args) {
            if (address == kChunk && args.size() == 3)
                chunks.push_back({args[0].toInt(), args[1].toInt(), args[2].toBytes()});
            if (address.startsWith(u"/firmware/"))
                firmwareRequests << address;
        });
        connectDevice();
    }

    static LinkTiming quickWatchdog()
    {
        LinkTiming t = fastLinkTiming();
        t.silenceUnit = 30ms; // silence limit: more than 300 ms
        return t;
    }

    Network &net = network;
    // Declared before the spy, so the upload exists when `failures` attaches to its failed signal.
    // The spy counts every failure from then on unless a test clears it.
    FirmwareUpload upload{net, registry, shortTiming()};
    QSignalSpy failures{&upload, &FirmwareUpload::failed};
    FirmwareFiles files;
    std::vector<Chunk> chunks;
    QStringList firmwareRequests;
};

// The transfer against a peer whose acknowledgements each test writes.
class FirmwareUploadWireTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every wire test assumes the scripted peer is reachable through `net`; nothing else in
        // the test can run if this connect fails.
        ASSERT_TRUE(device.connect(net));
    }

    // Acknowledgements go out on their own addresses, not the request's.
    void answer(const QString &request, const QString &ackAddress, std::function<std::optional<OscArgs>(const OscArgs &)> ack)
    {
        // The request itself gets no direct reply. The acknowledgement is sent on its own address,
        // and only when `ack` returns arguments, so returning nullopt plays a silent device.
        // Assigning again for the same request replaces the earlier handler.
        device.handlers[request] = [this, ackAddress, ack](const OscArgs &r) -> std::optional<OscArgs> {
            if (const auto args = ack(r))
                device.peer.reply(ackAddress, *args);
            return std::nullopt;
        };
    }

    void answerPlainly()
    {
        // Status 0 for every step. The begin acknowledgement carries no grant, so the upload falls
        // back to its default chunk size. A 2500-byte image then goes in chunks 0, 1 and 2, which
        // the stale-ack and resend cases rely on.
        answer(kBegin, "/firmware/ack_begin", [](const OscArgs &) { return OscArgs{0}; });
        answer(kChunk, "/firmware/ack_chunk", [](const OscArgs &r) { return OscArgs{r[0], 0}; });
        answer(kEnd, "/firmware/ack_end", [](const OscArgs &) { return OscArgs{0}; });
    }

    // Writes a fresh image under the default file name each time, replacing the previous run's
    // file.
    bool run(int imageBytes = 2500) { return runTask(upload.upload(files.write(imageOfSize(imageBytes)))); }

    ScriptedPeer device;
    OscRegistry registry;
    Network net{registry};
    // This value appears in the failure texts ("within 60 ms") and sets how long
    // DeviceErrorCountsOnlyDuringATransfer spins.
    static constexpr auto kAckTimeout = 60ms;
    FirmwareUpload upload{net, registry, [] {
                              FirmwareTiming t;
                              t.beginAck = kAckTimeout;
                              t.chunkAck = kAckTimeout;
                              t.endAck = kAckTimeout;
                              return t;
                          }()};
    QSignalSpy failures{&upload, &FirmwareUpload::failed};
    FirmwareFiles files;
};

} // namespace

// With no grant in the begin acknowledgement, the upload uses its default of 1024 bytes, which the
// expected 1024, 1024, 452 split shows.
TEST_F(FirmwareUploadSimTest, DefaultChunksCarryTheirCrcThenTheDeviceReboots)
{
    FirmwareSettings noGrant;
    noGrant.grantedChunkBytes.reset();
    start(noGrant);
    const QByteArray image = imageOfSize(2500);
    QSignalSpy finished(&upload, &FirmwareUpload::finished);
    QList<qint64> progress;
    // Only changes are recorded. The first entry comes before chunk 0 has gone, which is why the
    // check below drops it with mid(1).
    QObject::connect(&upload, &FirmwareUpload::changed, [&] {
        if (progress.isEmpty() || progress.back() != upload.sentBytes())
            progress << upload.sentBytes();
    });

    EXPECT_TRUE(runTask(upload.upload(files.write(image, "fw-2.0.1.bin"))));

    ASSERT_EQ(chunks.size(), 3u);
    const qint64 starts[] = {0, 1024, 2048};
    const qsizetype sizes[] = {1024, 1024, 452};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chunks[i].index, qint64(i));
        EXPECT_EQ(chunks[i].bytes, image.mid(starts[i], sizes[i]));
        // The CRC sent with each chunk must be the CRC-32 of exactly the bytes in that chunk.
        EXPECT_EQ(quint32(chunks[i].crc), assets::crc32(chunks[i].bytes));
    }
    EXPECT_EQ(firmwareRequests.back(), kEnd);
    EXPECT_EQ(progress.mid(1), (QList<qint64>{1024, 2048, 2500}));
    EXPECT_EQ(upload.stage(), FirmwareStage::done);
    EXPECT_EQ(upload.fileName(), "fw-2.0.1.bin");
    EXPECT_EQ(upload.progress(), 1.0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(failures.count(), 0);

    // The link rides out the reboot silence and hears the new version afterwards.
    registry.registerAddress("/device/fw_version");
    ASSERT_TRUE(waitUntil([&] { return registry.param("/device/fw_version")->value == OscArgs{"2.0.1+7"}; }));
    EXPECT_TRUE(net.isConnected());

    // Accepting a finished transfer clears the stage, the file name and the total. After an error,
    // acknowledgeError() keeps the total instead.
    upload.acknowledgeDone();
    EXPECT_EQ(upload.stage(), FirmwareStage::idle);
    EXPECT_TRUE(upload.fileName().isEmpty());
    EXPECT_EQ(upload.totalBytes(), 0);
}

TEST_F(FirmwareUploadSimTest, GrantedChunkSizeIsUsed)
{
    start(); // the device grants 4096
    EXPECT_TRUE(runTask(upload.upload(files.write(imageOfSize(10000)))));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].bytes.size(), 4096);
    // With a grant of 4096, 10000 bytes split into 4096, 4096 and 1808.
    EXPECT_EQ(chunks[2].bytes.size(), 10000 - 8192);
}

TEST_F(FirmwareUploadSimTest, GrantOfNoBytesFailsBeforeAnyChunk)
{
    FirmwareSettings settings;
    // A grant of zero is refused at the begin step, so the upload fails without sending any chunk.
    settings.grantedChunkBytes = 0;
    start(settings);
    EXPECT_FALSE(runTask(upload.upload(files.write(imageOfSize(2500)))));
    EXPECT_EQ(upload.stage(), FirmwareStage::error);
    EXPECT_EQ(upload.errorText(), "Firmware begin failed: Invalid chunk size granted (0)");
    EXPECT_EQ(failures.count(), 1);
    // The round trip lets any traffic still in flight arrive, so that an empty `chunks` really
    // means that no chunk was sent.
    ASSERT_TRUE(roundTrip(net, registry));
    EXPECT_TRUE(chunks.empty());
}

TEST_F(FirmwareUploadSimTest, DeviceErrorEndsTheTransferWithOneFailure)
{
    FirmwareSettings settings;
    // The device fails at chunk 1, after chunk 0 was accepted, which is why sentBytes stands at
    // one 4096-byte chunk.
    settings.errorAtChunk = 1;
    start(settings);
    EXPECT_FALSE(runTask(upload.upload(files.write(imageOfSize(10000)))));
    EXPECT_EQ(upload.stage(), FirmwareStage::error);
    ASSERT_TRUE(roundTrip(net, registry)); // whatever else the device said about the chunk has been heard
    // The device may say more than one thing about the failed chunk, but the upload reports a
    // single failure.
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures[0][0].toString(), "Flash write failed at chunk 1");
    EXPECT_EQ(upload.sentBytes(), 4096);

    upload.acknowledgeError();
    EXPECT_EQ(upload.stage(), FirmwareStage::idle);
    EXPECT_EQ(upload.totalBytes(), 10000) << "kept until the next choice";
}

// Seeded loss both ways: a step whose acknowledgement does not come is sent again, the device
// stores a repeated chunk once, and the image it checks against the SHA-256 announced at begin
// is whole, so it installs it and reboots.
TEST_F(FirmwareUploadSimTest, ImageGetsThroughALossyNetwork)
{
    start(); // chunks of 4096
    // With 10% loss each way, 60000 bytes in chunks of 4096 need 15 chunks (14 × 4096 = 57344,
    // plus 2656). Any lost acknowledgement therefore shows as more than 15 chunk arrivals.
    device.setFaults({.loss = 0.1}, 3);
    QSignalSpy finished(&upload, &FirmwareUpload::finished);
    EXPECT_TRUE(runTask(upload.upload(files.write(imageOfSize(60000))))) << upload.errorText().toStdString();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_GT(chunks.size(), 15u) << "some of the 15 chunks went twice";
    // Loss is turned off before waiting, so that the version report after the reboot is not
    // dropped.
    device.setFaults({});
    registry.registerAddress("/device/fw_version");
    EXPECT_TRUE(waitUntil([&] { return registry.param("/device/fw_version")->value == OscArgs{"2.0.1+7"}; }))
        << "the device rebooted into the image";
}

TEST_F(FirmwareUploadSimTest, RefusesBeforeSendingAnything)
{
    start();
    // Far shorter than the header, so the file is refused as not an image and the stage stays
    // idle.
    QByteArray shortImage = imageOfSize(2500).left(31);
    EXPECT_FALSE(runTask(upload.upload(files.write(shortImage))));
    EXPECT_EQ(upload.stage(), FirmwareStage::idle) << "a bad file does not change the stage";
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures[0][0].toString(), FirmwareUpload::notAnImageMessage());
    ASSERT_TRUE(roundTrip(net, registry));
    EXPECT_TRUE(firmwareRequests.isEmpty());

    // The failure count is now 2 because the spy is not cleared between the two attempts. Unlike
    // the bad file, this failure moves the stage to error.
    net.disconnect(); // from here on the link has no socket to send with
    EXPECT_FALSE(runTask(upload.upload(files.write(imageOfSize(2500)))));
    EXPECT_EQ(upload.stage(), FirmwareStage::error);
    EXPECT_EQ(upload.errorText(), "Not connected to device");
    EXPECT_EQ(failures.count(), 2);
}

TEST_F(FirmwareUploadWireTest, AcknowledgementsAndTheirFailureMessages)
{
    const struct {
        const char *what;
        QString request;
        QString ackAddress;
        std::function<std::optional<OscArgs>(const OscArgs &)> ack;
        std::string message;
        // A refusal fails on its first acknowledgement. Silence, a stale acknowledgement or a
        // malformed one is ignored until the step has gone three times.
        size_t copies = 1; // of the step that failed: a refusal ends at once, silence after three sends
    } cases[] = {
        {"begin refused", kBegin, "/firmware/ack_begin", [](const OscArgs &) { return OscArgs{2}; },
         "Firmware begin failed: Begin failed (status=2)"},
        {"begin without status", kBegin, "/firmware/ack_begin", [](const OscArgs &) { return OscArgs{}; },
         "Firmware begin failed: Begin failed (status=-1)"},
        {"begin malformed", kBegin, "/firmware/ack_begin", [](const OscArgs &) { return OscArgs{"ok", 4096}; },
         "Firmware begin failed: Bad ack_begin args: [ok, 4096]"},
        {"negative grant", kBegin, "/firmware/ack_begin", [](const OscArgs &) { return OscArgs{0, -512}; },
         "Firmware begin failed: Invalid chunk size granted (-512)"},
        {"grant beyond a datagram", kBegin, "/firmware/ack_begin", [](const OscArgs &) { return OscArgs{0, 65472}; },
         "Firmware begin failed: Invalid chunk size granted (65472): a chunk must fit one datagram (at most 65471 bytes)"},
        {"begin silent", kBegin, "/firmware/ack_begin", [](const OscArgs &) { return std::nullopt; },
         "Firmware begin failed: no acknowledgement within 60 ms, sent 3 times", 3},
        {"chunk refused", kChunk, "/firmware/ack_chunk",
         [](const OscArgs &r) { return r[0].toInt() == 1 ? OscArgs{1, 3} : OscArgs{r[0], 0}; },
         "Chunk 1 not acknowledged: Chunk 1 failed (status=3)"},
        {"chunk ack without status", kChunk, "/firmware/ack_chunk", [](const OscArgs &r) { return OscArgs{r[0]}; },
         "Chunk 0 not acknowledged: Chunk 0 failed (status=-1)"},
        {"stale chunk ack", kChunk, "/firmware/ack_chunk",
         [](const OscArgs &r) { return OscArgs{r[0].toInt() == 2 ? 1 : r[0].toInt(), 0}; },
         "Chunk 2 not acknowledged: no acknowledgement within 60 ms, sent 3 times", 3},
        {"malformed chunk ack", kChunk, "/firmware/ack_chunk", [](const OscArgs &r) { return OscArgs{r[0], "0"}; },
         "Chunk 0 not acknowledged: no acknowledgement within 60 ms, sent 3 times", 3},
        {"end refused", kEnd, "/firmware/ack_end", [](const OscArgs &) { return OscArgs{9}; },
         "Finalize failed: End failed (status=9)"},
        {"end malformed", kEnd, "/firmware/ack_end", [](const OscArgs &) { return OscArgs{"done"}; },
         "Finalize failed: Bad ack_end args: [done]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from plain answers and overrides one step. The acknowledgeError()
        // at the end of the loop returns the upload to idle for the next case.
        answerPlainly();
        answer(c.request, c.ackAddress, c.ack);
        failures.clear();
        // Clears what the peer recorded, so the copy count below covers this case only.
        device.forget();
        EXPECT_FALSE(run());
        EXPECT_EQ(upload.stage(), FirmwareStage::error);
        EXPECT_EQ(upload.errorText().toStdString(), c.message);
        EXPECT_EQ(failures.count(), 1);
        const auto sent = device.peer.to(c.request);
        ASSERT_FALSE(sent.empty());
        // Counts the sends identical to the last one. Chunks with other indexes differ in their
        // bytes, so only resends of the failing step are counted.
        EXPECT_EQ(size_t(std::count_if(sent.begin(), sent.end(), [&](const RawPeer::Arrival &a) { return a.bytes == sent.back().bytes; })),
                  c.copies);
        upload.acknowledgeError();
    }
}

// A lost acknowledgement (or a lost request) costs one more send of the same step, not the update.
TEST_F(FirmwareUploadWireTest, StepWithoutAnAcknowledgementIsSentAgainAsItWas)
{
    const struct {
        QString request;
        QString ackAddress;
        int skippedIndex; // chunk index whose first acknowledgement is lost; -1 for begin and end
    } cases[] = {
        {kBegin, "/firmware/ack_begin", -1},
        {kChunk, "/firmware/ack_chunk", 1},
        {kEnd, "/firmware/ack_end", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request.toStdString());
        answerPlainly();
        bool skipped = false;
        const auto plain = device.handlers[c.request];
        // Drops the acknowledgement of the first matching request once, then answers as before.
        // The previous handler is captured by value because its map entry is overwritten here. For
        // begin and end, any request matches.
        device.handlers[c.request] = [&, plain](const OscArgs &r) -> std::optional<OscArgs> {
            const bool target = c.skippedIndex < 0 || r.value(0).toInt() == c.skippedIndex;
            if (target && !skipped) {
                skipped = true;
                return std::nullopt;
            }
            return plain(r);
        };
        device.forget();
        EXPECT_TRUE(run(2500)) << upload.errorText().toStdString();
        const auto sent = device.peer.to(c.request);
        if (c.request == kChunk) {
            // A 2500-byte image in default chunks of 1024 is chunks 0, 1 and 2, with chunk 1 sent
            // a second time.
            ASSERT_EQ(sent.size(), 4u) << "chunks 0, 1, 1 again, 2";
            EXPECT_EQ(sent[1].bytes, sent[2].bytes);
        } else {
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_EQ(sent[0].bytes, sent[1].bytes);
        }
        upload.acknowledgeDone();
    }
}

// The largest chunk a device may grant still leaves as one datagram of the largest UDP payload.
TEST_F(FirmwareUploadWireTest, LargestGrantedChunkFitsOneDatagram)
{
    answerPlainly();
    // The largest grant the upload accepts. An image 100 bytes larger needs exactly two chunks.
    answer(kBegin, "/firmware/ack_begin", [](const OscArgs &) { return OscArgs{0, firmware_protocol::kMaxChunkBytes}; });
    EXPECT_TRUE(run(firmware_protocol::kMaxChunkBytes + 100)) << upload.errorText().toStdString();
    const auto chunks = device.peer.to(kChunk);
    ASSERT_EQ(chunks.size(), 2u);
    // 65507 bytes is the largest UDP payload over IPv4 (65535 minus the 8-byte UDP header and the
    // 20-byte IP header), so the first chunk fills one whole datagram.
    EXPECT_EQ(chunks[0].bytes.size(), 65507);
}

// An image the device cannot be meant to hold (or whose size would not fit the int32 of
// "/firmware/begin") is refused before it is read whole or anything is sent.
TEST_F(FirmwareUploadWireTest, OversizedImageIsRefusedBeforeAnythingIsSent)
{
    answerPlainly();
    QByteArray head = imageOfSize(2500).left(64);
    const QString path = files.write(head, "huge.bin");
    QFile file(path);
    // One byte over the limit is enough for the size check to refuse the image before it is read.
    ASSERT_TRUE(file.resize(firmware_protocol::kMaxImageBytes + 1)); // sparse: costs no disk
    EXPECT_FALSE(runTask(upload.upload(path)));
    EXPECT_EQ(upload.errorText(), "The firmware image is too large (more than 16777216 bytes)");
    EXPECT_EQ(failures.count(), 1);
    // Waits until everything the link sent has reached the peer, so an empty begin list really
    // means that nothing went out.
    ASSERT_TRUE(device.hasReceivedAllSentBy(net));
    EXPECT_TRUE(device.peer.to(kBegin).empty());

    ASSERT_TRUE(file.resize(firmware_protocol::kMaxImageBytes));
    upload.acknowledgeError();
    // A refused begin stops the transfer before any chunk of the 16 MiB file is read or sent,
    // while still showing that the size was announced.
    answer(kBegin, "/firmware/ack_begin", [](const OscArgs &) { return OscArgs{2}; });
    EXPECT_FALSE(runTask(upload.upload(path)));
    EXPECT_EQ(upload.errorText(), "Firmware begin failed: Begin failed (status=2)") << "the largest image is announced";
    ASSERT_EQ(device.peer.to(kBegin).size(), 1u);
    EXPECT_EQ(device.peer.to(kBegin)[0].args().value(0), OscValue(16777216));
}

TEST_F(FirmwareUploadWireTest, FloatAcknowledgementsCountAsIntegers)
{
    answerPlainly();
    // Floating-point status and grant values are read as integers. A grant of 2048 splits 5000
    // bytes into three chunks.
    answer(kBegin, "/firmware/ack_begin", [](const OscArgs &) { return OscArgs{0.0, 2048.0}; });
    answer(kChunk, "/firmware/ack_chunk", [](const OscArgs &r) { return OscArgs{double(r[0].toInt()), 0.0}; });
    EXPECT_TRUE(run(5000));
    EXPECT_EQ(upload.chunkBytes(), 2048);
    EXPECT_EQ(device.peer.to(kChunk).size(), 3u);
}

TEST_F(FirmwareUploadWireTest, DeviceErrorCountsOnlyDuringATransfer)
{
    answerPlainly();
    // A device error while idle must not count as a failed transfer.
    device.peer.reply("/error", {"idle complaint"});
    ASSERT_TRUE(device.hasBeenHeardBy(registry));
    EXPECT_EQ(failures.count(), 0);
    EXPECT_EQ(upload.stage(), FirmwareStage::idle);

    answer(kChunk, "/firmware/ack_chunk", [this](const OscArgs &) {
        device.peer.reply("/error", {});
        return std::nullopt;
    });
    EXPECT_FALSE(run());
    // The chunk acknowledgement never comes, yet its time-out, which fires after the error, adds
    // no second failure.
    spin(2 * kAckTimeout); // past the chunk's time-out: still one failure
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures[0][0].toString(), "Firmware error");
}

TEST_F(FirmwareUploadWireTest, DestroyedDuringATransferEndsQuietly)
{
    answerPlainly();
    answer(kChunk, "/firmware/ack_chunk", [](const OscArgs &) { return std::nullopt; });
    // Uses default timing, so the chunk would wait far longer than the 1500 ms allowed below.
    auto doomed = std::make_unique<FirmwareUpload>(net, registry);
    bool resolved = false;
    bool result = true;
    auto task = [&]() -> QCoro::Task<> {
        result = co_await doomed->upload(files.write(imageOfSize(2500)));
        resolved = true;
    };
    task();
    ASSERT_TRUE(waitUntil([&] { return !device.peer.to(kChunk).empty(); }));
    // Destroying the upload while it waits for a chunk acknowledgement must resolve the pending
    // task with false.
    doomed.reset();
    ASSERT_TRUE(waitUntil([&] { return resolved; }, 1500ms)) << "ends at once, not after its 2 s wait";
    EXPECT_FALSE(result);
}

TEST(FirmwareAcks, NumbersFromIntegersAndFiniteFloats)
{
    const struct {
        OscValue value;
        std::optional<qint64> number;
    } cases[] = {
        {OscValue(7), 7},
        {OscValue(-3.7), -3},
        {OscValue(4096.9f), 4096},
        {OscValue(1e20), 2147483647},
        {OscValue(-1e20), -2147483648LL},
        {OscValue(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {OscValue(std::numeric_limits<double>::infinity()), std::nullopt},
        {OscValue("0"), std::nullopt},
        {OscValue(true), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.text().toStdString());
        EXPECT_EQ(firmware_acks::ackNumber(c.value), c.number);
    }
}

// The simulated device's firmware receiver over loopback UDP, driven message by message as a
// controller would: a real image goes through and the device reboots into it; every kind of bad
// chunk, bad image and malformed request is refused with its own non-zero status.

#include "firmware/firmware_protocol.h"
#include "firmware_service.h"
#include "mcuboot_image.h"
#include "sim_device.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Bit by bit, independent of the device's own CRC.
quint32 referenceCrc32(const QByteArray &bytes)
{
    // Reflected CRC-32: start at all ones, shift right, reduce with 0xEDB88320 and invert at the
    // end; the ISO-HDLC check value is tested below.
    quint32 crc = 0xFFFFFFFF;
    for (const char b : bytes) {
        crc ^= quint8(b);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// OSC carries signed 32-bit ints, so the unsigned CRC is passed as its bit pattern reinterpreted
// as signed.
int crcArg(const QByteArray &bytes) { return qint32(referenceCrc32(bytes)); }

// Independent of the device's own hashing.
QByteArray referenceSha256(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

OscArgs argsOf(const RawPeer::Arrival &arrival)
{
    OscMessage m;
    // A reply that fails to decode marks the test as failed and gives empty arguments.
    EXPECT_TRUE(osc::decodeMessage({arrival.bytes.constData(), size_t(arrival.bytes.size())}, m));
    return m.args;
}

QByteArray testImage(mcuboot::Version version = {3, 1, 4, 159}, int payloadBytes = 2500)
{
    mcuboot::ImageContents contents;
    contents.payload.resize(payloadBytes);
    for (int i = 0; i < contents.payload.size(); ++i)
        contents.payload[i] = char(i * 7 + i / 256);
    contents.version = version;
    return mcuboot::buildImage(contents);
}

OscArgs status(FirmwareStatus s) { return {int(s)}; }
OscArgs chunkStatus(int index, FirmwareStatus s) { return {index, int(s)}; }

// A device with only the firmware receiver, and one controller talking to it.
class FirmwareBench {
public:
    explicit FirmwareBench(FirmwareSettings settings = fastSettings())
    {
        // The device has only this service, so no other service can answer or store anything.
        device.addService(std::make_unique<FirmwareService>(device, settings));
        EXPECT_TRUE(device.start());
    }

    static FirmwareSettings fastSettings()
    {
        FirmwareSettings s;
        // A short reboot keeps the tests fast; the install test measures this silence.
        s.rebootTime = 150ms;
        return s;
    }

    // Sends a message and returns the arguments of the next reply on replyAddress (none on timeout).
    std::optional<OscArgs> call(const QString &address, const OscArgs &args, const QString &replyAddress)
    {
        // Only a reply that arrives after this send counts, not one left over from an earlier
        // call.
        const size_t before = peer.to(replyAddress).size();
        peer.sendTo(osc::encodeMessage(address, args), device.port());
        if (!waitUntil([&] { return peer.to(replyAddress).size() > before; }))
            return std::nullopt;
        // The newest reply on the address is taken.
        return argsOf(peer.to(replyAddress).back());
    }

    std::optional<OscArgs> begin(const QByteArray &image, QByteArray digest = {})
    {
        // The announced digest defaults to the image's own SHA-256; passing another digest forces
        // a mismatch at the end.
        return call("/firmware/begin", {int(image.size()), digest.isEmpty() ? referenceSha256(image) : digest}, "/firmware/ack_begin");
    }
    std::optional<OscArgs> chunk(int index, const QByteArray &bytes, std::optional<int> crc = {})
    {
        // The CRC defaults to the true CRC of the bytes; an explicit value lets a test send a bad
        // one.
        return call("/firmware/chunk", {index, crc.value_or(crcArg(bytes)), bytes}, "/firmware/ack_chunk");
    }
    std::optional<OscArgs> end() { return call("/firmware/end", {}, "/firmware/ack_end"); }

    // Sends every chunk of the image in order, stopping at the first one not acknowledged with 0.
    bool sendChunks(const QByteArray &image, int chunkBytes)
    {
        // Sends chunks until the image is covered, the last one short; 2572 bytes in chunks of
        // 1000 give 1000, 1000 and 572.
        for (int i = 0; qsizetype(i) * chunkBytes < image.size(); ++i) {
            // Stops at the first chunk that is not accepted, so a failed send shows where it
            // stopped.
            if (chunk(i, image.mid(qsizetype(i) * chunkBytes, chunkBytes)) != chunkStatus(i, FirmwareStatus::accepted))
                return false;
        }
        return true;
    }

    SimDevice device;
    RawPeer peer;
};

} // namespace

TEST(FirmwareService, ReferenceCrcIsIsoHdlc)
{
    // "123456789" is the standard check input, and 0xCBF43926 is its CRC-32/ISO-HDLC value.
    EXPECT_EQ(referenceCrc32("123456789"), 0xCBF43926u);
}

TEST(FirmwareService, InstallsImageThenRebootsSilentlyAndReportsTheNewVersion)
{
    FirmwareSettings settings = FirmwareBench::fastSettings();
    settings.grantedChunkBytes = 1000;
    FirmwareBench bench(settings);
    const QByteArray image = testImage({3, 1, 4, 159});

    // The begin acknowledgement is status 0 followed by the granted chunk size.
    EXPECT_EQ(bench.begin(image), (OscArgs{0, 1000}));
    ASSERT_TRUE(bench.sendChunks(image, 1000)) << "chunks of 1000, 1000 and the rest";
    EXPECT_EQ(bench.end(), status(FirmwareStatus::accepted));
    // The arrival time of the end acknowledgement is the point from which the reboot silence is
    // measured.
    const qint64 endAckedAt = bench.peer.arrivals.back().atMs;

    EXPECT_TRUE(bench.device.isSilent()) << "rebooting";
    bench.peer.sendTo(osc::encodeMessage(u"/ack", {}), bench.device.port());
    ASSERT_TRUE(waitUntil([&] { return !bench.peer.to("/device/fw_version").empty(); }));
    const RawPeer::Arrival report = bench.peer.to("/device/fw_version").front();
    // 140 ms against a 150 ms reboot time leaves a little slack for timing.
    EXPECT_GE(report.atMs - endAckedAt, 140) << "silent for the reboot time";
    EXPECT_TRUE(bench.peer.to("/ack").empty()) << "nothing answered while rebooting";
    // The version {3, 1, 4, 159} is reported as "3.1.4+159".
    EXPECT_EQ(argsOf(report), OscArgs{"3.1.4+159"});

    EXPECT_EQ(bench.call("/device/fw_version", {}, "/device/fw_version"), OscArgs{"3.1.4+159"});
    EXPECT_TRUE(bench.call("/ack", {}, "/ack")) << "answers again after the reboot";
}

TEST(FirmwareService, GrantsTheConfiguredChunkSize)
{
    const struct {
        std::optional<int> granted;
        OscArgs ack;
    } cases[] = {
        {4096, {0, 4096}},
        {std::nullopt, {0}},
        {0, {0, 0}},   // sent as configured: the controller must refuse it
        {-1, {0, -1}},
    };
    for (const auto &c : cases) {
        FirmwareSettings settings = FirmwareBench::fastSettings();
        settings.grantedChunkBytes = c.granted;
        FirmwareBench bench(settings);
        const QByteArray image = testImage();
        EXPECT_EQ(bench.begin(image), c.ack) << c.granted.value_or(-99);
        // A missing, zero or negative grant is not used, so the chunks are sent at the protocol's
        // default size.
        if (c.granted.value_or(0) <= 0) {
            EXPECT_TRUE(bench.sendChunks(image, firmware_protocol::kDefaultChunkBytes))
                << "without a usable grant the controller's own chunk size is taken";
            EXPECT_EQ(bench.end(), status(FirmwareStatus::accepted));
        }
    }
}

TEST(FirmwareService, RefusesOutOfOrderOversizedAndCorruptChunks)
{
    FirmwareSettings settings = FirmwareBench::fastSettings();
    settings.grantedChunkBytes = 1024;
    FirmwareBench bench(settings);
    const QByteArray image = testImage();
    const QByteArray first = image.first(1024);

    // With no open transfer a chunk is refused as noTransfer.
    EXPECT_EQ(bench.chunk(0, first), chunkStatus(0, FirmwareStatus::noTransfer)) << "before any begin";
    ASSERT_EQ(bench.begin(image), (OscArgs{0, 1024}));
    // The transfer expects index 0 first.
    EXPECT_EQ(bench.chunk(1, image.mid(1024, 1024)), chunkStatus(1, FirmwareStatus::outOfOrder));
    // Flipping the lowest CRC bit makes a checksum that no longer matches the bytes.
    EXPECT_EQ(bench.chunk(0, first, crcArg(first) ^ 1), chunkStatus(0, FirmwareStatus::badCrc));
    // 1025 bytes is one byte over the 1024 granted.
    EXPECT_EQ(bench.chunk(0, image.first(1025)), chunkStatus(0, FirmwareStatus::chunkTooLarge));
    EXPECT_EQ(bench.chunk(0, first), chunkStatus(0, FirmwareStatus::accepted)) << "refusals leave the transfer open";
    EXPECT_EQ(bench.chunk(1, image.mid(1024, 1024)), chunkStatus(1, FirmwareStatus::accepted));
    // Chunk 2 needs only the remaining 524 bytes; 8 more run past the size announced at begin.
    EXPECT_EQ(bench.chunk(2, image.mid(2048) + QByteArray(8, 'x')), chunkStatus(2, FirmwareStatus::overrun));
    // The image was never completed, so end is refused and no reboot follows.
    EXPECT_EQ(bench.end(), status(FirmwareStatus::incomplete));
    EXPECT_FALSE(bench.device.isSilent());
}

// A controller that lost an acknowledgement sends the chunk again: the device acknowledges it
// again and stores it once, and only the very same bytes pass for a repeat.
TEST(FirmwareService, RepeatedChunkIsAcknowledgedAgainAndStoredOnce)
{
    FirmwareSettings settings = FirmwareBench::fastSettings();
    settings.grantedChunkBytes = 1024;
    FirmwareBench bench(settings);
    const QByteArray image = testImage();
    ASSERT_EQ(bench.begin(image), (OscArgs{0, 1024}));
    // A second begin throws away the first transfer and grants the same size again.
    ASSERT_EQ(bench.begin(image), (OscArgs{0, 1024})) << "a repeated begin starts afresh";
    const QByteArray first = image.first(1024);
    QByteArray altered = first;
    // The same index with one bit changed must not pass as a repeat.
    altered[5] = char(altered[5] ^ 1);

    EXPECT_EQ(bench.chunk(0, first), chunkStatus(0, FirmwareStatus::accepted));
    EXPECT_EQ(bench.chunk(0, first), chunkStatus(0, FirmwareStatus::accepted)) << "repeated";
    EXPECT_EQ(bench.chunk(0, altered), chunkStatus(0, FirmwareStatus::outOfOrder)) << "same index, other bytes";
    EXPECT_EQ(bench.chunk(1, image.mid(1024, 1024)), chunkStatus(1, FirmwareStatus::accepted));
    // After chunk 1, chunk 0 is no longer the last accepted one, so repeating it is refused.
    EXPECT_EQ(bench.chunk(0, first), chunkStatus(0, FirmwareStatus::outOfOrder)) << "only the last chunk may repeat";
    EXPECT_EQ(bench.chunk(1, image.mid(1024, 1024)), chunkStatus(1, FirmwareStatus::accepted)) << "repeated";
    EXPECT_EQ(bench.chunk(2, image.mid(2048)), chunkStatus(2, FirmwareStatus::accepted));
    EXPECT_EQ(bench.chunk(2, image.mid(2048)), chunkStatus(2, FirmwareStatus::accepted)) << "the last one, repeated";
    EXPECT_EQ(bench.end(), status(FirmwareStatus::accepted)) << "the image is whole and in order";
}

TEST(FirmwareService, RefusesBadImagesAtTheEnd)
{
    const QByteArray good = testImage();
    QByteArray noMagic = good;
    // Zeroing the first byte breaks the MCUboot magic.
    noMagic[0] = 0;
    QByteArray badPayload = good;
    badPayload[100] = char(badPayload[100] ^ 0xFF);

    const struct {
        const char *what;
        QByteArray sent;
        QByteArray announcedDigest;
        FirmwareStatus expected;
    } cases[] = {
        {"bytes differ from the announced SHA-256", badPayload, referenceSha256(good), FirmwareStatus::digestMismatch},
        {"no MCUboot magic", noMagic, referenceSha256(noMagic), FirmwareStatus::notAnImage},
        {"image's own hash TLV wrong", badPayload, referenceSha256(badPayload), FirmwareStatus::imageInvalid},
    };
    for (const auto &c : cases) {
        FirmwareBench bench;
        // If no reply arrives, value_or gives empty arguments, whose first value is not 0, so the
        // assert fails.
        ASSERT_EQ(bench.begin(c.sent, c.announcedDigest).value_or(OscArgs{}).value(0), 0) << c.what;
        ASSERT_TRUE(bench.sendChunks(c.sent, firmware_device::kDefaultGrantedChunkBytes)) << c.what;
        EXPECT_EQ(bench.end(), status(c.expected)) << c.what;
        EXPECT_FALSE(bench.device.isSilent()) << c.what;
        // After a refused end the transfer is closed, so a second end finds nothing open.
        EXPECT_EQ(bench.end(), status(FirmwareStatus::noTransfer)) << "a refused end closes the transfer";
    }
}

TEST(FirmwareService, ChecksTheImageHashedAsItArrivedWhereverTheChunksBreak)
{
    const QByteArray good = testImage(); // its hash TLV covers the first 2532 bytes of 2572
    QByteArray badPayload = good;
    // Flips one bit in byte 2531, the last byte the image hash covers, to test the edge of the
    // covered range.
    badPayload[2531] = char(badPayload[2531] ^ 0x01); // the last byte the TLV covers
    const struct {
        const char *what;
        int chunkBytes;
    } splits[] = {
        {"header spread over three chunks", 13},
        {"covered part ends inside a chunk", 1000},
        {"covered part ends with the first chunk", 2532},
        {"one chunk", 4096},
    };
    for (const auto &split : splits) {
        // Each split runs with a good image and with the altered one, so a wrong hash boundary
        // would show in one of them.
        for (const auto &[image, expected] : {std::pair{good, FirmwareStatus::accepted}, {badPayload, FirmwareStatus::imageInvalid}}) {
            FirmwareSettings settings = FirmwareBench::fastSettings();
            settings.grantedChunkBytes = split.chunkBytes;
            FirmwareBench bench(settings);
            ASSERT_EQ(bench.begin(image).value_or(OscArgs{}).value(0), 0) << split.what;
            ASSERT_TRUE(bench.sendChunks(image, split.chunkBytes)) << split.what;
            EXPECT_EQ(bench.end(), status(expected)) << split.what;
        }
    }
}

TEST(FirmwareService, RefusesMalformedRequests)
{
    FirmwareBench bench;
    const QByteArray digest = referenceSha256("x");
    const struct {
        const char *address;
        OscArgs args;
        const char *reply;
        OscArgs expected;
    } cases[] = {
        {"/firmware/begin", {}, "/firmware/ack_begin", status(FirmwareStatus::badArguments)},
        {"/firmware/begin", {100, "not a digest"}, "/firmware/ack_begin", status(FirmwareStatus::badArguments)},
        {"/firmware/begin", {100, digest.first(31)}, "/firmware/ack_begin", status(FirmwareStatus::badArguments)},
        {"/firmware/begin", {0, digest}, "/firmware/ack_begin", status(FirmwareStatus::badArguments)},
        {"/firmware/begin", {1.5, digest}, "/firmware/ack_begin", status(FirmwareStatus::badArguments)},
        {"/firmware/begin", {int(firmware_device::kImageSlotBytes + 1), digest}, "/firmware/ack_begin",
         status(FirmwareStatus::imageTooLarge)},
        {"/firmware/chunk", {}, "/firmware/ack_chunk", chunkStatus(-1, FirmwareStatus::badArguments)},
        {"/firmware/chunk", {0, "crc", QByteArray("x")}, "/firmware/ack_chunk", chunkStatus(0, FirmwareStatus::badArguments)},
        {"/firmware/end", {}, "/firmware/ack_end", status(FirmwareStatus::noTransfer)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bench.call(c.address, c.args, c.reply), c.expected) << c.address << " " << qPrintable(oscArgsListText(c.args));
    // Firmware messages are handled by the service and never stored as device values.
    EXPECT_FALSE(bench.device.value("/firmware/begin")) << "handled, never stored";
}

TEST(FirmwareService, AbortsWithAnErrorAtTheConfiguredChunk)
{
    FirmwareSettings settings = FirmwareBench::fastSettings();
    // Makes the device fail at chunk index 1.
    settings.errorAtChunk = 1;
    FirmwareBench bench(settings);
    // A 6000-byte payload makes the image longer than one default chunk, so chunk 1 exists.
    const QByteArray image = testImage({1, 0, 0, 0}, 6000);
    const int n = firmware_device::kDefaultGrantedChunkBytes;
    ASSERT_EQ(bench.begin(image), (OscArgs{0, n}));
    EXPECT_EQ(bench.chunk(0, image.first(n)), chunkStatus(0, FirmwareStatus::accepted));
    // The failure is sent as a text message on /firmware/error and not as a chunk acknowledgement,
    // so the call waits on that address.
    EXPECT_EQ(bench.call("/firmware/chunk", {1, crcArg(image.mid(n)), image.mid(n)}, "/firmware/error"),
              OscArgs{"Flash write failed at chunk 1"});
    // After the error the transfer is abandoned, so a later end finds nothing open.
    EXPECT_EQ(bench.end(), status(FirmwareStatus::noTransfer)) << "the transfer is abandoned";
}

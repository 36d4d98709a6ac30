// The flash client: whole transfers against the simulated device's flash, and the exact requests
// and the handling of refusals and malformed answers against a raw peer playing the device.

#include "assets/crc32.h"
#include "assets/flash_error.h"
#include "assets/flash_map.h"
#include "assets/nor_client.h"
#include "flash_service.h"
#include "link/network.h"
#include "nor_flash.h"
#include "registry/osc_registry.h"
#include "registry/request_reply.h"
#include "registry/round_trip_estimates.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/device_link.h"
#include "support/raw_peer.h"
#include "support/scripted_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>


using namespace std::chrono_literals;

namespace {

const QString kRead = QStringLiteral("/assets/fonts/nor/read");
const QString kErase = QStringLiteral("/assets/fonts/nor/erase");
const QString kWrite = QStringLiteral("/assets/fonts/nor/write");
const QString kVerify = QStringLiteral("/assets/fonts/nor/verify");

constexpr qint32 kCheckCrcAsInt32 = -873187034; // 0xCBF43926, the CRC-32 of "123456789"

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 31 + i / 251);
    return bytes;
}

// Short attempts, each sent once: these tests count the requests.
NorClient::Timing shortTiming()
{
    return {.reply = 300ms, .eraseVerify = 300ms, .minResend = 300ms};
}

// The real patience, resending within it as the link's round trips suggest.
NorClient::Timing resendingTiming()
{
    return {};
}

// The message a failed operation ends with (std::string, so a mismatch prints readably).
template <typename T>
std::string errorText(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const FlashError &e) {
        return e.message().toStdString();
    } catch (const TimeoutError &e) {
        return e.displayText().toStdString();
    }
    return "no error";
}

// The link keeps the real watchdog: a slow test step must not drop it.
class NorClientSimTest : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        installFlashServices(device, flash);
        QObject::connect(&device, &SimDevice::messageReceived, [this](const QString &address) {
            if (address.contains(u"/nor/"))
                flashRequests << address;
        });
        connectDevice();
    }

    std::shared_ptr<NorFlash> flash = std::make_shared<NorFlash>();
    Network &net = network;
    NorClient nor{net, registry, shortTiming()};
    QStringList flashRequests;
};

class NorClientWireTest : public ::testing::Test {
protected:
    using Handler = ScriptedPeer::Handler;

    void SetUp() override { ASSERT_TRUE(device.connect(net)); }

    void forgetRequests() { device.forget(); }
    OscArgs requestArgs(const QString &address, size_t index) const { return device.requestArgs(address, index); }

    // The device's answers to a well-formed write: erase as asked, every chunk written, the CRC
    // of the given data on verify.
    void answerLikeAHealthyDevice(const QByteArray &data)
    {
        handlers[kErase] = [](const OscArgs &r) { return OscArgs{r[0]}; };
        handlers[kWrite] = [](const OscArgs &r) { return OscArgs{r[0], 0}; };
        handlers[kVerify] = [crc = assets::crc32AsInt32(assets::crc32(data))](const OscArgs &) { return OscArgs{crc}; };
    }

    ScriptedPeer device;
    RawPeer &peer = device.peer;
    QHash<QString, Handler> &handlers = device.handlers;
    OscRegistry registry;
    Network net{registry};
    NorClient nor{net, registry, shortTiming()};
};

} // namespace

TEST_F(NorClientSimTest, WrittenBlobReadsBackWithProgressPerChunk)
{
    const qint64 start = flash_map::kSpriteBlobStart + 100; // not sector-aligned on purpose
    const QByteArray data = pattern(2000);
    QList<double> progress;
    runTask(nor.writeBlob(start, data, [&](double p) { progress << p; }));

    EXPECT_EQ(progress, (QList<double>{896.0 / 2000, 1792.0 / 2000, 1.0}));
    EXPECT_EQ(flash->view(start, data.size()).toByteArray(), data);
    EXPECT_EQ(runTask(nor.read(start, data.size())), data);
}

TEST_F(NorClientSimTest, RewriteReplacesWhatWasThere)
{
    runTask(nor.writeBlob(0x1000, pattern(5000)));
    const QByteArray second(300, 'x');
    runTask(nor.writeBlob(0x1000, second));
    EXPECT_EQ(runTask(nor.read(0x1000, 300)), second);
}

TEST_F(NorClientSimTest, EmptyOrOutOfFlashRangesSendNothing)
{
    EXPECT_TRUE(runTask(nor.read(0x1000, 0)).isEmpty());
    EXPECT_TRUE(runTask(nor.read(0x1000, -5)).isEmpty());

    const struct {
        qint64 start;
        qint64 length;
    } outside[] = {
        {-1, 10},
        {flash_map::kFlashBytes - 10, 11},
        {flash_map::kFlashBytes, 1},
        {0, flash_map::kFlashBytes + 1},
        {qint64(1) << 40, 4}, // would wrap to address 0 in an int32 request
    };
    for (const auto &r : outside) {
        SCOPED_TRACE(r.start);
        EXPECT_EQ(errorText(nor.read(r.start, r.length)),
                  QStringLiteral("NOR read out of range: %1 bytes at %2 do not fit the 16777216-byte flash")
                      .arg(r.length)
                      .arg(r.start)
                      .toStdString());
        const QByteArray data(qsizetype(r.length), '\0');
        EXPECT_EQ(errorText(nor.writeBlob(r.start, data)),
                  QStringLiteral("NOR write out of range: %1 bytes at %2 do not fit the 16777216-byte flash")
                      .arg(r.length)
                      .arg(r.start)
                      .toStdString());
    }
    // The very end of the flash is still inside it.
    EXPECT_EQ(runTask(nor.read(flash_map::kFlashBytes - 2, 2)), QByteArray("\xff\xff"));
    ASSERT_TRUE(roundTrip(net, registry));
    EXPECT_EQ(flashRequests, QStringList{kRead});
}

TEST_F(NorClientWireTest, ReadSplitsIntoChunksAtTheRightAddresses)
{
    handlers[kRead] = [](const OscArgs &r) { return OscArgs{r[0], r[1], pattern(r[1].toInt())}; };
    const QByteArray got = runTask(nor.read(0x10000, 2000));
    EXPECT_EQ(got.size(), 2000);
    ASSERT_EQ(peer.to(kRead).size(), 3u);
    EXPECT_EQ(requestArgs(kRead, 0), (OscArgs{0x10000, 896}));
    EXPECT_EQ(requestArgs(kRead, 1), (OscArgs{0x10000 + 896, 896}));
    EXPECT_EQ(requestArgs(kRead, 2), (OscArgs{0x10000 + 1792, 208}));
}

TEST_F(NorClientWireTest, ReadTakesWhatTheCountAndTheBlobAgreeOn)
{
    const struct {
        qint64 asked;
        int count;
        int blobBytes;
        qsizetype expected;
    } cases[] = {
        {896, 500, 896, 500},   // the count limits
        {896, 1000, 896, 896},  // the blob limits
        {100, 896, 896, 100},   // more than asked for never gets in
        {2000, 0, 0, 0},        // a device sending nothing: one request per chunk, no endless loop
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        forgetRequests();
        handlers[kRead] = [&c](const OscArgs &r) { return OscArgs{r[0], c.count, pattern(c.blobBytes)}; };
        EXPECT_EQ(runTask(nor.read(0, c.asked)).size(), c.expected);
        EXPECT_EQ(peer.to(kRead).size(), size_t((c.asked + 895) / 896));
    }
}

TEST_F(NorClientWireTest, MalformedReadReplyNamesTheChunkAndTheReply)
{
    int answered = 0;
    handlers[kRead] = [&](const OscArgs &r) {
        OscArgs reply{r[0], r[1]};
        if (++answered == 1)
            reply.append(pattern(896)); // the second chunk's reply lacks its blob
        return reply;
    };
    EXPECT_EQ(errorText(nor.read(4096, 2000)), "NOR read failed at 4992: [4992, 896]");

    handlers[kRead] = [](const OscArgs &r) { return OscArgs{r[0], -1, QByteArray()}; };
    EXPECT_EQ(errorText(nor.read(0, 10)), "NOR read failed at 0: [0, -1, ]");
}

TEST_F(NorClientWireTest, WriteSendsEraseChunksWithSignedCrcAndVerify)
{
    const QByteArray data("123456789");
    answerLikeAHealthyDevice(data);
    QList<double> progress;
    runTask(nor.writeBlob(0x2000, data, [&](double p) { progress << p; }));

    EXPECT_EQ(progress, QList<double>{1.0});
    ASSERT_EQ(peer.to(kErase).size(), 1u);
    ASSERT_EQ(peer.to(kWrite).size(), 1u);
    ASSERT_EQ(peer.to(kVerify).size(), 1u);
    EXPECT_EQ(requestArgs(kErase, 0), (OscArgs{9, 0x2000})); // length first
    EXPECT_EQ(requestArgs(kWrite, 0), (OscArgs{0x2000, kCheckCrcAsInt32, data}));
    EXPECT_EQ(requestArgs(kVerify, 0), (OscArgs{0x2000, 9}));
    // Requests in order: each waits for the answer to the one before.
    const auto payload = peer.payload();
    ASSERT_EQ(payload.size(), 3u);
    EXPECT_EQ(payload[0].addresses(), QStringList{kErase});
    EXPECT_EQ(payload[2].addresses(), QStringList{kVerify});
}

TEST_F(NorClientWireTest, LongWriteIsChunkedInOrder)
{
    const QByteArray data = pattern(2000);
    answerLikeAHealthyDevice(data);
    runTask(nor.writeBlob(0x3000, data));
    ASSERT_EQ(peer.to(kWrite).size(), 3u);
    const qint64 offsets[] = {0, 896, 1792};
    for (size_t i = 0; i < 3; ++i) {
        const QByteArray chunk = data.mid(offsets[i], 896);
        EXPECT_EQ(requestArgs(kWrite, i), (OscArgs{0x3000 + offsets[i], assets::crc32AsInt32(assets::crc32(chunk)), chunk}));
    }
}

TEST_F(NorClientWireTest, RefusalsEndTheWriteWithTheirMessage)
{
    const QByteArray data = pattern(4096);
    const quint32 crc = assets::crc32(data);
    const struct {
        const char *what;
        QString address;
        Handler answer;
        QString message;
        size_t writesSent;
    } cases[] = {
        {"erased too little", kErase, [](const OscArgs &) { return OscArgs{4095}; }, "erase failed: [4095]", 0},
        {"erase empty", kErase, [](const OscArgs &) { return OscArgs{}; }, "erase failed: []", 0},
        {"erase not an integer", kErase, [](const OscArgs &) { return OscArgs{"4096"}; }, "erase failed: [4096]", 0},
        {"chunk refused", kWrite,
         [](const OscArgs &r) { return r[0].toInt() == 0x5000 + 896 ? OscArgs{r[0], -3} : OscArgs{r[0], 0}; },
         "write failed at 21376: [21376, -3]", 2},
        {"chunk reply too short", kWrite, [](const OscArgs &) { return OscArgs{0}; }, "write failed at 20480: [0]", 1},
        {"verify mismatch", kVerify, [](const OscArgs &) { return OscArgs{5}; },
         "verify failed: [5] vs " + QString::number(crc, 16), 5},
        {"verify empty", kVerify, [](const OscArgs &) { return OscArgs{}; },
         "verify failed: [] vs " + QString::number(crc, 16), 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        forgetRequests();
        answerLikeAHealthyDevice(data);
        handlers[c.address] = c.answer;
        EXPECT_EQ(errorText(nor.writeBlob(0x5000, data)), c.message.toStdString());
        EXPECT_EQ(peer.to(kWrite).size(), c.writesSent);
        EXPECT_EQ(registry.param(c.address)->listenerCount(), 0);
    }
}

TEST_F(NorClientWireTest, VerifyComparesTheLowBitsOfTheAnsweredCrc)
{
    handlers[kErase] = [](const OscArgs &r) { return OscArgs{r[0]}; };
    handlers[kWrite] = [](const OscArgs &r) { return OscArgs{r[0], 0}; };
    handlers[kVerify] = [](const OscArgs &) { return OscArgs{kCheckCrcAsInt32}; };
    EXPECT_NO_THROW(runTask(nor.writeBlob(0, QByteArray("123456789"))));
    // Only an integer can carry the CRC, whatever its text reads.
    handlers[kVerify] = [](const OscArgs &) { return OscArgs{"cbf43926"}; };
    EXPECT_EQ(errorText(nor.writeBlob(0, QByteArray("123456789"))), "verify failed: [cbf43926] vs cbf43926");
}

TEST_F(NorClientWireTest, SilentEraseGivesUpAfterThreeAttempts)
{
    NorClient quick(net, registry, {.reply = 20ms, .eraseVerify = 30ms});
    EXPECT_EQ(errorText(quick.writeBlob(0, pattern(10))), "TimeoutException: no reply to /assets/fonts/nor/erase");
    EXPECT_EQ(peer.to(kErase).size(), 3u);
    EXPECT_TRUE(peer.to(kWrite).empty());
    EXPECT_EQ(registry.param(kErase)->listenerCount(), 0);
}

TEST_F(NorClientWireTest, CallReturnsTheFirstReplyOnTheAddress)
{
    handlers["/assets/fonts/count"] = [](const OscArgs &) { return OscArgs{3}; };
    EXPECT_EQ(runTask(nor.call("/assets/fonts/count", {})), OscArgs{3});
}

// Requests are sent again within their attempt now, so answers come twice and late: an answer
// naming another chunk's address must not pass for this chunk's, neither as data nor as an
// acknowledgement that hides a refusal.
TEST_F(NorClientWireTest, AnswersForAnotherChunkAreNotTakenForThisOne)
{
    std::optional<OscArgs> previous;
    auto staleThenTrue = [&](OscArgs answer) {
        if (previous)
            peer.reply(kRead, *previous); // the earlier chunk's answer, doubled on the way
        previous = answer;
        return answer;
    };
    // Chunk n holds the letter A + n.
    handlers[kRead] = [&](const OscArgs &r) {
        return staleThenTrue(OscArgs{r[0], r[1], QByteArray(r[1].toInt(), char('A' + r[0].toInt() / 896))});
    };
    EXPECT_EQ(runTask(nor.read(0, 2000)), QByteArray(896, 'A') + QByteArray(896, 'B') + QByteArray(208, 'C'));

    const QByteArray data = pattern(2000);
    answerLikeAHealthyDevice(data);
    std::optional<OscArgs> lastAck;
    handlers[kWrite] = [&](const OscArgs &r) -> std::optional<OscArgs> {
        if (lastAck)
            peer.reply(kWrite, *lastAck);
        lastAck = OscArgs{r[0], 0};
        return r[0].toInt() == 0x4000 + 896 ? OscArgs{r[0], -3} : *lastAck;
    };
    EXPECT_EQ(errorText(nor.writeBlob(0x4000, data)), "write failed at 17280: [17280, -3]");
}

// A client made for one operation starts from what earlier clients on the link learned: a lost
// request is asked for again after a few milliseconds, not after the cautious first second.
TEST_F(NorClientWireTest, FreshClientsResendAfterWhatTheLinkLearned)
{
    handlers[kRead] = [](const OscArgs &r) { return OscArgs{r[0], r[1], pattern(r[1].toInt())}; };
    runTask(NorClient(net, registry, resendingTiming()).read(0, 896 * 4));
    EXPECT_TRUE(RoundTripEstimates::of(net, registry).forRequest(kRead)->smoothed());

    forgetRequests();
    int seen = 0;
    handlers[kRead] = [&](const OscArgs &r) -> std::optional<OscArgs> {
        if (++seen == 1)
            return std::nullopt; // lost
        return OscArgs{r[0], r[1], pattern(r[1].toInt())};
    };
    EXPECT_EQ(runTask(NorClient(net, registry, resendingTiming()).read(0, 100)), pattern(100));
    const auto copies = peer.to(kRead);
    ASSERT_GE(copies.size(), 2u);
    EXPECT_LT(copies[1].atMs - copies[0].atMs, 500);
}

// Seeded loss both ways, and doubled answers: the rewrite still ends verified and reads back.
TEST_F(NorClientSimTest, RewriteAndReadSurviveALossyNetwork)
{
    int writes = 0;
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) { writes += address == kWrite; });
    device.setFaults({.loss = 0.05, .duplicate = 0.05}, 11);
    NorClient patient(net, registry, resendingTiming());
    const QByteArray data = pattern(60 * 896 + 5);
    runTask(patient.writeBlob(flash_map::kSpriteBlobStart, data));
    EXPECT_GT(writes, 61) << "some chunks had to be sent again";
    EXPECT_EQ(runTask(patient.read(flash_map::kSpriteBlobStart, data.size())), data);
    device.setFaults({});
    EXPECT_EQ(flash->view(flash_map::kSpriteBlobStart, data.size()).toByteArray(), data);
}

// The diagnostics report from its numbered chunks: order, late and repeated chunks, restarted
// counters, malformed headers, and a flood of garbage that must neither grow memory nor replace
// the report already shown.

#include "diagnostics/diagnostics_protocol.h"
#include "diagnostics/diagnostics_reassembly.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace diagnostics_protocol;

namespace {

OscArgs chunk(OscValue sequence, OscValue index, OscValue count, OscValue text)
{
    return {std::move(sequence), std::move(index), std::move(count), std::move(text)};
}

} // namespace

TEST(DiagnosticsReassembly, PutsChunksTogetherAsTheDeviceMeantThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *name;
        std::vector<OscArgs> messages;
        QString report; // after the last message
    } cases[] = {
        {"out of order, shown in index order once all arrived",
         {chunk(7, 2, 3, "c"), chunk(7, 0, 3, "a"), chunk(7, 1, 3, "b")}, "abc"},
        {"incomplete shows nothing", {chunk(7, 2, 3, "c"), chunk(7, 0, 3, "a")}, ""},
        {"a late chunk of an older report is ignored",
         {chunk(9, 0, 2, "x"), chunk(7, 0, 1, "old"), chunk(9, 1, 2, "y")}, "xy"},
        {"15 behind is still late", {chunk(30, 0, 2, "x"), chunk(15, 0, 1, "late"), chunk(30, 1, 2, "y")}, "xy"},
        {"a larger gap is a restarted counter", {chunk(30, 0, 2, "x"), chunk(7, 0, 1, "new")}, "new"},
        {"16 behind restarts", {chunk(30, 0, 2, "x"), chunk(14, 0, 1, "new")}, "new"},
        {"a newer sequence drops the older buffer", {chunk(3, 0, 2, "a"), chunk(4, 1, 2, "b"), chunk(4, 0, 2, "c")}, "cb"},
        {"a repeated index overwrites", {chunk(1, 0, 2, "a"), chunk(1, 0, 2, "A"), chunk(1, 1, 2, "b")}, "Ab"},
        {"a repeated chunk of a complete report replaces its part",
         {chunk(1, 0, 2, "a"), chunk(1, 1, 2, "b"), chunk(1, 1, 2, "B")}, "aB"},
        {"another count starts afresh", {chunk(1, 0, 3, "a"), chunk(1, 1, 2, "b"), chunk(1, 0, 2, "c")}, "cb"},
        {"float headers count as integers", {chunk(2.0, 1.9, 2.0, "b"), chunk(2, 0, 2, "a")}, "ab"},
        {"zero bytes go, other bytes are one character each",
         {chunk(1, 0, 1, QByteArray("a\0\xE9\x1B[1m", 7))}, QStringLiteral(u"a\u00E9\x1B[1m")},
        {"a text chunk is taken as it is, zeros removed", {chunk(1, 0, 1, QStringLiteral(u"h\u00E9\0!"))},
         QStringLiteral(u"h\u00E9!")},
        {"further arguments are ignored", {{1, 0, 1, "x", "extra", 5}}, "x"},
        {"malformed chunks are ignored",
         {{1, 0, 1}, chunk("1", 0, 1, "text header"), chunk(1, "0", 1, "text index"), chunk(1, 0, 0, "no count"),
          chunk(1, -1, 2, "negative"), chunk(1, 2, 2, "index past count"), chunk(1, 0, nan, "nan count"),
          chunk(1, 0, kMaxChunkCount + 1, "too many"), chunk(1, 0, 1e300, "huge"), chunk(1, 0, 1, "kept")},
         "kept"},
    };
    for (const auto &c : cases) {
        DiagnosticsReassembly reassembly;
        for (const OscArgs &message : c.messages)
            reassembly.accept(message);
        EXPECT_EQ(reassembly.report(), c.report) << c.name;
    }
}

TEST(DiagnosticsReassembly, KeepsTheLastCompleteReportUntilANewerOneIsComplete)
{
    DiagnosticsReassembly reassembly;
    EXPECT_FALSE(reassembly.accept(chunk(1, 1, 2, "b")));
    EXPECT_TRUE(reassembly.accept(chunk(1, 0, 2, "a"))) << "the chunk that completes it says so";
    EXPECT_FALSE(reassembly.accept(chunk(2, 0, 2, "new")));
    EXPECT_EQ(reassembly.report(), "ab");

    // A cleared buffer (another device connected) forgets what it held and accepts any sequence.
    reassembly.clearBuffer();
    EXPECT_EQ(reassembly.collectingSequence(), -1);
    EXPECT_FALSE(reassembly.accept(chunk(2, 1, 2, "x"))) << "the chunk before the clear is gone";
    EXPECT_EQ(reassembly.report(), "ab");
    reassembly.clearBuffer();
    EXPECT_TRUE(reassembly.accept(chunk(1, 0, 1, "after restart")));
    EXPECT_EQ(reassembly.report(), "after restart");
}

TEST(DiagnosticsReassembly, RefusesCountsAndSizesBeyondTheLimits)
{
    DiagnosticsReassembly reassembly;
    EXPECT_FALSE(reassembly.accept(chunk(1, 0, 100000, "x")));
    EXPECT_EQ(reassembly.slotCount(), 0) << "no buffer for a count of 100,000";

    // The largest count is taken, but the chunks may not add up to more than the size limit.
    const QString big(kMaxReportChars / 4 + 1, QLatin1Char('x'));
    for (int i = 0; i < kMaxChunkCount; ++i)
        reassembly.accept(chunk(2, i, kMaxChunkCount, i < 8 ? big : QStringLiteral("y")));
    EXPECT_EQ(reassembly.slotCount(), kMaxChunkCount);
    EXPECT_LE(reassembly.bufferedChars(), kMaxReportChars);
    EXPECT_TRUE(reassembly.report().isEmpty()) << "the chunks refused leave the report incomplete";
}

// Garbage a broken or hostile device might send: malformed headers first, then well-formed headers
// that never complete a report, with blobs full of escape sequences and zeros. Nothing may replace
// the report collected before, and the buffer stays within the limits throughout.
TEST(DiagnosticsReassembly, SurvivesAFloodOfGarbage)
{
    DiagnosticsReassembly reassembly;
    reassembly.accept(chunk(1000, 1, 2, "\x1B[1;31mERR\x1B[0m"));
    reassembly.accept(chunk(1000, 0, 2, "report "));
    const QString report = reassembly.report();
    ASSERT_EQ(report, "report \x1B[1;31mERR\x1B[0m");

    std::mt19937 random(20240611);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto garbageBytes = [&] {
        static const char alphabet[] = "\x1B[;0123456789mAKHJ\r\n\0 x\xFF";
        QByteArray bytes(pick(0, 700), Qt::Uninitialized);
        for (char &b : bytes)
            b = alphabet[pick(0, int(sizeof alphabet) - 2)];
        return bytes;
    };
    const auto anyNumber = [&]() -> OscValue {
        switch (pick(0, 5)) {
        case 0: return pick(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        case 1: return double(pick(-5, 5)) * 1e18;
        case 2: return std::numeric_limits<double>::infinity();
        case 3: return std::numeric_limits<double>::quiet_NaN();
        case 4: return QByteArray("\x01\x02");
        default: return pick(-3, 3);
        }
    };

    for (int i = 0; i < 20000; ++i) {
        OscArgs message;
        if (i < 10000) {
            // Never a valid header: too few arguments, or a count or index out of range.
            const int count = pick(0, 1) ? pick(std::numeric_limits<int>::min(), 0) : pick(kMaxChunkCount + 1, 100000);
            message = pick(0, 3) ? chunk(anyNumber(), anyNumber(), count, garbageBytes())
                                 : OscArgs{anyNumber(), anyNumber(), anyNumber()}.mid(0, pick(0, 3));
        } else {
            // Valid headers whose last slot never arrives.
            const int count = pick(2, kMaxChunkCount);
            message = chunk(pick(-40, 40), pick(0, count - 2), count, garbageBytes());
        }
        EXPECT_FALSE(reassembly.accept(message)) << "message " << i;
        ASSERT_LE(reassembly.slotCount(), kMaxChunkCount);
        ASSERT_LE(reassembly.bufferedChars(), kMaxReportChars);
    }
    EXPECT_EQ(reassembly.report(), report);
}

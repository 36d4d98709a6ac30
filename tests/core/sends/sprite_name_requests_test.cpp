// The sprite names the panel lists: a lost count or info is asked again at the next tick and no
// more after the last one; a repeated count keeps what arrived; and nothing the device says can
// make the list grow past what a sprite blob can hold.

#include "sends/sprite_name_requests.h"

#include "assets/asset_protocol.h"
#include "assets/sprite_blob.h"
#include "support/console.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct Request {
    QString address;
    OscArgs args;
    bool operator==(const Request &) const = default;
};

Request count() { return {asset_protocol::kSpriteCount, {}}; }
Request info(int index) { return {asset_protocol::kSpriteInfo, {index}}; }

class SpriteNameRequestsTest : public ::testing::Test {
protected:
    // Each test takes what was sent so far.
    QList<Request> takeSent() { return std::exchange(sent, {}); }

    QList<Request> sent;
    SpriteNameRequests requests{[this](const QString &address, const OscArgs &args) { sent.append({address, args}); }};
};

} // namespace

TEST_F(SpriteNameRequestsTest, ListsPlaceholdersUntilEachInfoArrivesAndAsksAgainForTheMissing)
{
    requests.refresh();
    EXPECT_EQ(takeSent(), QList<Request>{count()});
    EXPECT_TRUE(requests.names().isEmpty());

    requests.tick(); // the count was lost
    EXPECT_EQ(takeSent(), QList<Request>{count()});

    requests.handleCount({3});
    EXPECT_EQ(requests.names(), (QStringList{"(sprite 0)", "(sprite 1)", "(sprite 2)"}));
    EXPECT_EQ(takeSent(), (QList<Request>{info(0), info(1), info(2)}));

    requests.handleInfo({0, "ring", 32, 32});
    requests.handleInfo({2, "", 0, 0}); // an empty name keeps its placeholder but counts as arrived
    EXPECT_EQ(requests.names(), (QStringList{"ring", "(sprite 1)", "(sprite 2)"}));

    requests.tick();
    EXPECT_EQ(takeSent(), QList<Request>{info(1)});
    requests.handleInfo({1, "arrow"});
    EXPECT_EQ(requests.names(), (QStringList{"ring", "arrow", "(sprite 2)"}));

    requests.tick(); // nothing missing: the ticks end
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_FALSE(requests.isRetrying());
}

TEST_F(SpriteNameRequestsTest, RetryTimerStopsAfterItsLastTick)
{
    SpriteNameTiming timing;
    timing.retryInterval = std::chrono::milliseconds{1};
    int counts = 0;
    SpriteNameRequests silent([&](const QString &address, const OscArgs &) { counts += address == asset_protocol::kSpriteCount; }, timing);

    silent.refresh();
    ASSERT_TRUE(waitUntil([&] { return !silent.isRetrying(); }));
    EXPECT_EQ(silent.ticks(), timing.retryTicks);
    EXPECT_EQ(counts, 1 + timing.retryTicks);
}

TEST_F(SpriteNameRequestsTest, RepeatedCountKeepsTheNamesAndANewCountStartsOver)
{
    requests.refresh();
    requests.handleCount({2});
    requests.handleInfo({0, "ring"});
    takeSent();
    QSignalSpy changed(&requests, &SpriteNameRequests::namesChanged);

    requests.handleCount({2});
    EXPECT_EQ(requests.names(), (QStringList{"ring", "(sprite 1)"}));
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(changed.count(), 0);

    requests.handleCount({3});
    EXPECT_EQ(requests.names(), (QStringList{"(sprite 0)", "(sprite 1)", "(sprite 2)"}));
    EXPECT_EQ(takeSent(), (QList<Request>{info(0), info(1), info(2)}));

    requests.handleInfo({4, "late"}); // beyond the count: the list grows to hold it
    EXPECT_EQ(requests.names(), (QStringList{"(sprite 0)", "(sprite 1)", "(sprite 2)", "(sprite 3)", "late"}));
}

TEST_F(SpriteNameRequestsTest, IgnoresMalformedAndOutOfBoundsReplies)
{
    constexpr int kMax = sprite_blob::kMaxCount;
    struct Case {
        const char *what;
        bool isCount;
        OscArgs args;
        bool saysWhy; // a console line explains the refusal
    };
    const Case cases[] = {
        {"count without arguments", true, {}, false},
        {"count as text", true, {"3"}, false},
        {"count as a real", true, {3.0}, false},
        {"negative count", true, {-1}, true},
        {"count beyond the blob", true, {kMax + 1}, true},
        {"huge count", true, {qint64(1) << 40}, true},
        {"info without a name", false, {0}, false},
        {"info index as text", false, {"0", "ring"}, false},
        {"info name not text", false, {0, 7}, false},
        {"info for an unknown index", false, {-1, ""}, false},
        {"info index beyond the blob", false, {kMax, "far"}, true},
        {"huge info index", false, {qint64(1) << 40, "far"}, true},
    };
    requests.refresh();
    requests.handleCount({2});
    const QStringList before = requests.names();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList console;
        const ConsoleCapture capture([&](const QString &line) { console << line; });
        QSignalSpy changed(&requests, &SpriteNameRequests::namesChanged);
        if (c.isCount)
            requests.handleCount(c.args);
        else
            requests.handleInfo(c.args);
        EXPECT_EQ(requests.names(), before);
        EXPECT_EQ(requests.count(), 2);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(console.size(), c.saysWhy ? 1 : 0);
    }
}

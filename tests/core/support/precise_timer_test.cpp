// The fine-grained timer behind resends: it fires once per start, a restart replaces the wait,
// stop() means no call at all, and a timer handed back to the pool still armed never calls the
// next one that takes it before that one's own time.

#include "support/precise_timer.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(PreciseTimer, FiresOncePerStartAndARestartReplacesTheWait)
{
    int fired = 0;
    PreciseTimer timer([&] { ++fired; });
    timer.start(300us);
    ASSERT_TRUE(waitUntil([&] { return fired == 1; }));
    timer.start(1h);
    timer.start(200us);
    ASSERT_TRUE(waitUntil([&] { return fired == 2; }));
    settleEventLoop();
    EXPECT_EQ(fired, 2);
}

TEST(PreciseTimer, StoppedOrDestroyedItCallsNoOne)
{
    int fired = 0;
    {
        PreciseTimer stopped([&] { ++fired; });
        stopped.start(200us);
        stopped.stop();
        PreciseTimer destroyed([&] { ++fired; });
        destroyed.start(200us);
    }
    // The next timer takes a descriptor handed back while still armed.
    int nextFired = 0;
    QElapsedTimer clock;
    qint64 firedAfterMs = -1;
    PreciseTimer next([&] {
        ++nextFired;
        firedAfterMs = clock.elapsed();
    });
    clock.start();
    next.start(300ms);
    ASSERT_TRUE(waitUntil([&] { return nextFired == 1; }));
    EXPECT_GE(firedAfterMs, 250) << "an expiry meant for an earlier timer";
    settleEventLoop();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(nextFired, 1);
}

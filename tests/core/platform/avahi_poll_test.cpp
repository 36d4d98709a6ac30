// The Avahi poll adapter on the Qt event loop. avahi-client frees watches and timeouts from inside
// their own callbacks and re-arms timeouts with absolute wall-clock times; these tests catch a
// use-after-free (under ASan), a callback on a freed watch, and timeouts that fire early, twice or never.

#include "platform/avahi_poll.h"
#include "test_support.h"

#include <avahi-common/timeval.h>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    int readEnd() const { return fds[0]; }
    int writeEnd() const { return fds[1]; }
    void poke() const { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
    int fds[2] = {-1, -1};
};

struct WatchLog {
    const AvahiPoll *api = nullptr;
    std::vector<AvahiWatchEvent> events;
    std::vector<AvahiWatchEvent> seenInside;
    std::vector<AvahiWatch *> freeOnFire; // freed by the first callback, whichever watch it is
};

void logAndFree(AvahiWatch *watch, int, AvahiWatchEvent event, void *userdata)
{
    auto *log = static_cast<WatchLog *>(userdata);
    log->events.push_back(event);
    log->seenInside.push_back(log->api->watch_get_events(watch));
    for (AvahiWatch *w : std::exchange(log->freeOnFire, {}))
        log->api->watch_free(w);
}

struct timeval inMs(unsigned ms)
{
    struct timeval when {};
    avahi_elapse_time(&when, ms, 0);
    return when;
}

// Returns once a watch on another pipe, poked now, has fired: the loop has dispatched every
// descriptor that was ready before, and a watch still alive on an unread pipe would have fired too.
void waitForAnotherWatch(const AvahiPoll *api)
{
    Pipe marker;
    WatchLog log{api, {}, {}, {}};
    log.freeOnFire = {api->watch_new(api, marker.readEnd(), AVAHI_WATCH_IN, logAndFree, &log)};
    marker.poke();
    ASSERT_TRUE(waitUntil([&] { return !log.events.empty(); }));
}

// Returns once another timeout, set now for `ms` ahead, has fired: every timeout due before it has
// had its turn.
void waitForATimeoutIn(const AvahiPoll *api, unsigned ms)
{
    bool fired = false;
    const struct timeval when = inMs(ms);
    AvahiTimeout *marker = api->timeout_new(api, &when, [](AvahiTimeout *, void *f) { *static_cast<bool *>(f) = true; }, &fired);
    ASSERT_TRUE(waitUntil([&] { return fired; }));
    api->timeout_free(marker);
}

} // namespace

TEST(QtAvahiPoll, WatchFreedInACallbackNeverFiresAgain)
{
    QtAvahiPoll poll;
    const AvahiPoll *api = poll.poll();
    Pipe first;
    Pipe second;
    WatchLog log{api, {}, {}, {}};
    AvahiWatch *a = api->watch_new(api, first.readEnd(), AVAHI_WATCH_IN, logAndFree, &log);
    AvahiWatch *b = api->watch_new(api, second.readEnd(), AVAHI_WATCH_IN, logAndFree, &log);
    log.freeOnFire = {a, b}; // one callback frees itself and the other, which is readable too

    first.poke();
    second.poke();
    ASSERT_TRUE(waitUntil([&] { return !log.events.empty(); }));
    waitForAnotherWatch(api);
    ASSERT_EQ(log.events.size(), 1u) << "the freed watch still fired";
    EXPECT_EQ(log.events[0], AVAHI_WATCH_IN);
    EXPECT_EQ(log.seenInside[0], AVAHI_WATCH_IN) << "watch_get_events inside the callback";

    first.poke();
    waitForAnotherWatch(api);
    EXPECT_EQ(log.events.size(), 1u);
}

TEST(QtAvahiPoll, WatchFollowsUpdatedEvents)
{
    QtAvahiPoll poll;
    const AvahiPoll *api = poll.poll();
    Pipe pipe;
    WatchLog log{api, {}, {}, {}};
    // The write end of an empty pipe is always writable: only the requested events may be reported.
    AvahiWatch *watch = api->watch_new(api, pipe.writeEnd(), AvahiWatchEvent{}, logAndFree, &log);
    waitForAnotherWatch(api);
    EXPECT_TRUE(log.events.empty());

    api->watch_update(watch, AVAHI_WATCH_OUT);
    log.freeOnFire = {watch};
    ASSERT_TRUE(waitUntil([&] { return !log.events.empty(); }));
    EXPECT_EQ(log.events[0], AVAHI_WATCH_OUT);
}

TEST(QtAvahiPoll, TimeoutFiresOnceNotBeforeItsTimeAndCanBeDisabled)
{
    QtAvahiPoll poll;
    const AvahiPoll *api = poll.poll();
    struct Fired {
        const AvahiPoll *api;
        int count = 0;
        bool freeOnFire = false;
    } fired{api};
    auto callback = [](AvahiTimeout *timeout, void *userdata) {
        auto *f = static_cast<Fired *>(userdata);
        ++f->count;
        if (f->freeOnFire)
            f->api->timeout_free(timeout);
    };

    QElapsedTimer clock;
    clock.start();
    constexpr unsigned kDelayMs = 60;
    struct timeval when = inMs(kDelayMs);
    AvahiTimeout *timeout = api->timeout_new(api, &when, callback, &fired);
    ASSERT_TRUE(waitUntil([&] { return fired.count == 1; }));
    EXPECT_GE(clock.elapsed(), qint64(kDelayMs) - 5) << "fired early";
    waitForATimeoutIn(api, 2 * kDelayMs); // later than a repeat would come
    EXPECT_EQ(fired.count, 1) << "a timeout fires once until re-armed";

    struct timeval past = inMs(0);
    past.tv_sec -= 5;
    api->timeout_update(timeout, &past);
    // Far sooner than the 5 s it lies in the past, whatever the load.
    ASSERT_TRUE(waitUntil([&] { return fired.count == 2; }, 2s)) << "a time already passed fires at once";

    when = inMs(20);
    api->timeout_update(timeout, &when);
    api->timeout_update(timeout, nullptr);
    waitForATimeoutIn(api, 3 * 20);
    EXPECT_EQ(fired.count, 2) << "disabled timeout fired";

    fired.freeOnFire = true;
    when = inMs(10);
    api->timeout_update(timeout, &when);
    ASSERT_TRUE(waitUntil([&] { return fired.count == 3; }));
}

#include "avahi_poll.h"

#include <avahi-common/timeval.h>

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <climits>

// Avahi declares these two as opaque structs and leaves their contents to the poll implementation.

struct AvahiWatch {
    AvahiWatch(QtAvahiPoll &owner, int fd, AvahiWatchEvent wanted, AvahiWatchCallback callback, void *userdata)
        : owner(owner), fd(fd), callback(callback), userdata(userdata),
          readable(fd, QSocketNotifier::Read), writable(fd, QSocketNotifier::Write)
    {
        // A hang-up or error shows up as readability: the read that follows tells avahi-client.
        QObject::connect(&readable, &QSocketNotifier::activated, &readable, [this] { fire(AVAHI_WATCH_IN); });
        QObject::connect(&writable, &QSocketNotifier::activated, &writable, [this] { fire(AVAHI_WATCH_OUT); });
        setWanted(wanted);
    }

    void setWanted(AvahiWatchEvent events)
    {
        wanted = events;
        readable.setEnabled(!retired && (events & AVAHI_WATCH_IN));
        writable.setEnabled(!retired && (events & AVAHI_WATCH_OUT));
    }

    void fire(AvahiWatchEvent event)
    {
        if (retired)
            return;
        owner._beginDispatch();
        happened = event;
        callback(this, fd, event, userdata);
        happened = AvahiWatchEvent{}; // still alive: a watch freed in its callback waits for the next dispatch
        owner._endDispatch();
    }

    void release() { owner._retire(this); }

    QtAvahiPoll &owner;
    const int fd;
    const AvahiWatchCallback callback;
    void *const userdata;
    QSocketNotifier readable;
    QSocketNotifier writable;
    AvahiWatchEvent wanted{};
    AvahiWatchEvent happened{}; // what the running callback was called for; nothing outside it
    bool retired = false;
};

struct AvahiTimeout {
    AvahiTimeout(QtAvahiPoll &owner, AvahiTimeoutCallback callback, void *userdata)
        : owner(owner), callback(callback), userdata(userdata)
    {
        // Avahi schedules its own retransmissions and D-Bus time limits; a coarse timer could fire early.
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { fire(); });
    }

    // when is an absolute wall-clock time; none disables the timeout.
    void arm(const struct timeval *when)
    {
        if (!when || retired) {
            timer.stop();
            return;
        }
        const AvahiUsec remainingUs = -avahi_age(when); // avahi_age is how long ago `when` was
        const AvahiUsec remainingMs = std::max<AvahiUsec>(0, (remainingUs + 999) / 1000);
        timer.start(int(std::min<AvahiUsec>(remainingMs, INT_MAX)));
    }

    void fire()
    {
        if (retired)
            return;
        owner._beginDispatch();
        callback(this, userdata);
        owner._endDispatch();
    }

    void release() { owner._retire(this); }

    QtAvahiPoll &owner;
    const AvahiTimeoutCallback callback;
    void *const userdata;
    QTimer timer;
    bool retired = false;
};

namespace {

QtAvahiPoll &ownerOf(const AvahiPoll *api) { return *static_cast<QtAvahiPoll *>(api->userdata); }

AvahiWatch *watchNew(const AvahiPoll *api, int fd, AvahiWatchEvent events, AvahiWatchCallback callback, void *userdata)
{
    return new AvahiWatch(ownerOf(api), fd, events, callback, userdata);
}

void watchUpdate(AvahiWatch *watch, AvahiWatchEvent events) { watch->setWanted(events); }

AvahiWatchEvent watchGetEvents(AvahiWatch *watch) { return watch->happened; }

void watchFree(AvahiWatch *watch) { watch->release(); }

AvahiTimeout *timeoutNew(const AvahiPoll *api, const struct timeval *when, AvahiTimeoutCallback callback, void *userdata)
{
    auto *timeout = new AvahiTimeout(ownerOf(api), callback, userdata);
    timeout->arm(when);
    return timeout;
}

void timeoutUpdate(AvahiTimeout *timeout, const struct timeval *when) { timeout->arm(when); }

void timeoutFree(AvahiTimeout *timeout) { timeout->release(); }

} // namespace

QtAvahiPoll::QtAvahiPoll()
{
    _poll.userdata = this;
    _poll.watch_new = watchNew;
    _poll.watch_update = watchUpdate;
    _poll.watch_get_events = watchGetEvents;
    _poll.watch_free = watchFree;
    _poll.timeout_new = timeoutNew;
    _poll.timeout_update = timeoutUpdate;
    _poll.timeout_free = timeoutFree;
}

QtAvahiPoll::~QtAvahiPoll() = default;

void QtAvahiPoll::_retire(AvahiWatch *watch)
{
    watch->retired = true;
    watch->setWanted(AvahiWatchEvent{});
    if (_dispatchDepth == 0)
        delete watch;
    else
        _retiredWatches.emplace_back(watch);
}

void QtAvahiPoll::_retire(AvahiTimeout *timeout)
{
    timeout->retired = true;
    timeout->timer.stop();
    if (_dispatchDepth == 0)
        delete timeout;
    else
        _retiredTimeouts.emplace_back(timeout);
}

void QtAvahiPoll::_beginDispatch()
{
    // Only the outermost dispatch may bury: an inner one could be running inside a retired object.
    if (_dispatchDepth == 0) {
        _retiredWatches.clear();
        _retiredTimeouts.clear();
    }
    ++_dispatchDepth;
}

#include "precise_timer.h"

#include <QSocketNotifier>
#include <QTimer>

#if defined(Q_OS_LINUX)
#include <sys/timerfd.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(Q_OS_LINUX)
// One timerfd and the notifier that watches it; fires whoever borrowed it.
class TimerDescriptor {
public:
    static TimerDescriptor *open()
    {
        const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        return fd >= 0 ? new TimerDescriptor(fd) : nullptr;
    }

    void arm(std::chrono::microseconds duration)
    {
        itimerspec expiry{};
        expiry.it_value.tv_sec = time_t(duration.count() / 1000000);
        expiry.it_value.tv_nsec = long(duration.count() % 1000000) * 1000;
        ::timerfd_settime(_fd, 0, &expiry, nullptr);
    }

    void disarm()
    {
        // Setting the timer also clears an expiry not yet read, so one that expired unseen
        // does not fire later.
        const itimerspec disarmed{};
        ::timerfd_settime(_fd, 0, &disarmed, nullptr);
    }

    std::function<void()> onTimeout;

private:
    explicit TimerDescriptor(int fd) : _fd(fd), _notifier(qintptr(fd), QSocketNotifier::Read)
    {
        QObject::connect(&_notifier, &QSocketNotifier::activated, [this] {
            if (drain() && onTimeout)
                onTimeout();
        });
    }

    bool drain()
    {
        std::uint64_t expirations = 0;
        return ::read(_fd, &expirations, sizeof expirations) == sizeof expirations;
    }

    int _fd;
    QSocketNotifier _notifier;
};

namespace {

// Descriptors returned by timers that ended, for the next ones of this thread. Kept for the life
// of the thread (never closed: a notifier must not outlive its thread's event loop).
constexpr size_t kPoolLimit = 16;
thread_local std::vector<TimerDescriptor *> *freeDescriptors = nullptr;

TimerDescriptor *borrowDescriptor()
{
    if (freeDescriptors && !freeDescriptors->empty()) {
        TimerDescriptor *d = freeDescriptors->back();
        freeDescriptors->pop_back();
        return d;
    }
    return TimerDescriptor::open();
}

// Returned still armed: the next borrower's arm() resets it (a system call saved on every request
// of a transfer), and an expiry nobody borrowed it for fires no one.
void returnDescriptor(TimerDescriptor *d)
{
    d->onTimeout = nullptr;
    if (!freeDescriptors)
        freeDescriptors = new std::vector<TimerDescriptor *>();
    if (freeDescriptors->size() < kPoolLimit)
        freeDescriptors->push_back(d);
    else
        delete d;
}

} // namespace
#else
class TimerDescriptor {};
#endif

PreciseTimer::PreciseTimer(std::function<void()> onTimeout, QObject *parent)
    : QObject(parent), _onTimeout(std::move(onTimeout))
{
#if defined(Q_OS_LINUX)
    _descriptor = borrowDescriptor();
    if (_descriptor) {
        _descriptor->onTimeout = [this] { _onTimeout(); };
        return;
    }
#endif
    _fallback = new QTimer(this);
    _fallback->setSingleShot(true);
    _fallback->setTimerType(Qt::PreciseTimer);
    QObject::connect(_fallback, &QTimer::timeout, this, [this] { _onTimeout(); });
}

PreciseTimer::~PreciseTimer()
{
#if defined(Q_OS_LINUX)
    if (_descriptor)
        returnDescriptor(_descriptor);
#endif
}

void PreciseTimer::start(std::chrono::microseconds duration)
{
    // At least a microsecond: a zero expiry would disarm the timerfd instead of firing it.
    duration = std::max(duration, std::chrono::microseconds{1});
#if defined(Q_OS_LINUX)
    if (_descriptor) {
        _descriptor->arm(duration);
        return;
    }
#endif
    _fallback->start(std::chrono::ceil<std::chrono::milliseconds>(duration));
}

void PreciseTimer::stop()
{
#if defined(Q_OS_LINUX)
    if (_descriptor) {
        _descriptor->disarm();
        return;
    }
#endif
    _fallback->stop();
}

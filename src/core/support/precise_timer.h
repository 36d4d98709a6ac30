#pragma once
// A single-shot timer finer than the event loop's whole milliseconds. A request resent after a
// lost datagram waits about one round trip on a local network, a fraction of a millisecond; a
// millisecond timer would make every loss cost several round trips. On Linux the wait is a timerfd
// watched by the event loop, taken from a small per-thread pool because every request of a
// transfer arms one and opening a descriptor costs more than a round trip; elsewhere a precise
// millisecond timer, rounded up, stands in.

#include <QObject>

#include <chrono>
#include <functional>

class QTimer;
class TimerDescriptor;

class PreciseTimer : public QObject {
public:
    explicit PreciseTimer(std::function<void()> onTimeout, QObject *parent = nullptr);
    ~PreciseTimer() override;

    // Starts (or restarts) the wait; a zero or negative duration fires on the next loop turn.
    void start(std::chrono::microseconds duration);
    void stop();

private:
    std::function<void()> _onTimeout;
    TimerDescriptor *_descriptor = nullptr; // borrowed from the pool while this timer lives
    QTimer *_fallback = nullptr;
};

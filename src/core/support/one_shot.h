#pragma once
// A completion that fires at most once and can be awaited with a time limit: the building block of
// request/reply and of time-limited look-ups. The waiting coroutine is resumed exactly once, from
// the event loop (never from inside fire()), so it may destroy this object when it resumes.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <utility>

class OneShot : public QObject {
public:
    OneShot()
    {
        _timer.setSingleShot(true);
        QObject::connect(&_timer, &QTimer::timeout, this, [this] { _resumeLater(); });
    }

    bool isDone() const { return _done; }

    void fire()
    {
        if (_done)
            return;
        _done = true;
        _timer.stop();
        _resumeLater();
    }

    // Ends the current wait as its time-out would, for a caller that keeps its own finer clock.
    void expire()
    {
        _timer.stop();
        _resumeLater();
    }

    // co_await wait(timeout): true when fired (also before the wait began), false on time-out.
    // A negative timeout waits without limit.
    auto wait(std::chrono::milliseconds timeout)
    {
        struct Awaiter {
            OneShot *self;
            std::chrono::milliseconds timeout;
            bool await_ready() const noexcept { return self->_done; }
            void await_suspend(std::coroutine_handle<> handle)
            {
                self->_waiter = handle;
                if (timeout.count() >= 0)
                    self->_timer.start(timeout);
            }
            bool await_resume() const noexcept { return self->_done; }
        };
        return Awaiter{this, timeout};
    }

private:
    void _resumeLater()
    {
        if (!_waiter)
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (auto handle = std::exchange(_waiter, {}))
                    handle.resume();
            },
            Qt::QueuedConnection);
    }

    bool _done = false;
    std::coroutine_handle<> _waiter;
    QTimer _timer;
};

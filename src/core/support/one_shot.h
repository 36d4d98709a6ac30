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
        // One timer serves both ends of a wait: the time limit, and the resume after fire(), which
        // restarts it at zero. A zero timer needs no wake-up of the event loop, unlike a posted
        // call, which costs two system calls on every reply of a chunked transfer.
        _timer.setSingleShot(true);
        QObject::connect(&_timer, &QTimer::timeout, this, [this] {
            if (auto handle = std::exchange(_waiter, {}))
                handle.resume(); // last: the coroutine may destroy this object
        });
    }

    bool isDone() const { return _done; }

    void fire()
    {
        if (_done)
            return;
        _done = true;
        if (_waiter)
            _timer.start(0);
        else
            _timer.stop();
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
    bool _done = false;
    std::coroutine_handle<> _waiter;
    QTimer _timer;
};

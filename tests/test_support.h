#pragma once
// Helpers for tests that drive the event loop: bounded waits on conditions and coroutines.

#include <QCoroTask>
#include <QEventLoop>
#include <QDeadlineTimer>
#include <QTest>

#include <chrono>
#include <exception>
#include <optional>

// Runs the event loop until pred() holds or the limit passes; returns pred().
template <typename Pred>
bool waitUntil(Pred pred, std::chrono::milliseconds limit = std::chrono::milliseconds{3000})
{
    return QTest::qWaitFor(pred, int(limit.count()));
}

// Runs the event loop for a while (for "nothing happens" checks).
inline void spin(std::chrono::milliseconds duration) { QTest::qWait(int(duration.count())); }

// Runs a coroutine to completion in a nested event loop and returns its result, rethrowing its
// error (QCoro::waitFor would wait forever on a coroutine that throws).
template <typename T>
T runTask(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::optional<T> result;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    runner();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void runTask(QCoro::Task<> task)
{
    auto wrapped = [](QCoro::Task<> t) -> QCoro::Task<int> {
        co_await std::move(t);
        co_return 0;
    };
    runTask(wrapped(std::move(task)));
}

// Bytes from a hex string with optional spaces: "2F 61 63 6B".
inline QByteArray hexBytes(const char *hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

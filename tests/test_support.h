#pragma once
// Helpers for tests that drive the event loop: bounded waits on conditions and coroutines.

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QTest>

#include <chrono>

// Runs the event loop until pred() holds or the limit passes; returns pred().
template <typename Pred>
bool waitUntil(Pred pred, std::chrono::milliseconds limit = std::chrono::milliseconds{3000})
{
    return QTest::qWaitFor(pred, QDeadlineTimer(limit));
}

// Runs the event loop for a while (for "nothing happens" checks).
inline void spin(std::chrono::milliseconds duration) { QTest::qWait(int(duration.count())); }

// Runs a coroutine to completion on the event loop and returns its result (rethrowing its error).
template <typename T>
T runTask(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}
inline void runTask(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

// Bytes from a hex string with optional spaces: "2F 61 63 6B".
inline QByteArray hexBytes(const char *hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

#pragma once
// Helpers for tests that drive the event loop: bounded waits on conditions and coroutines.

#include <QCoroTask>
#include <QEventLoop>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

// How long waitUntil waits by default. A condition that holds at all holds within milliseconds on
// a quiet machine, but a sanitized build painting windows on two loaded cores can take seconds; the
// bound only costs time when a test is failing anyway.
inline constexpr std::chrono::milliseconds kWaitLimit{10000};

// Runs the event loop until pred() holds or the limit passes; returns pred().
template <typename Pred>
bool waitUntil(Pred pred, std::chrono::milliseconds limit = kWaitLimit)
{
    return QTest::qWaitFor(pred, int(limit.count()));
}

// Runs the event loop until everything already posted to it (zero-delay timers, queued calls) has
// run: for "nothing happens after the frame" checks without a fixed wait.
inline bool settleEventLoop()
{
    bool reached = false;
    QTimer::singleShot(0, [&reached] { reached = true; });
    return QTest::qWaitFor([&reached] { return reached; }, int(kWaitLimit.count()));
}

// Runs the event loop for a while (for "nothing happens" checks).
inline void spin(std::chrono::milliseconds duration) { QTest::qWait(int(duration.count())); }

// Longest a test may wait for one coroutine. Loopback replies take milliseconds and tests shrink
// every device timeout, so a coroutine still running after this is hung.
inline constexpr std::chrono::seconds kTaskLimit{20};

// Runs a coroutine to completion in a nested event loop and returns its result, rethrowing its
// error (QCoro::waitFor would wait forever on a coroutine that throws). A coroutine that does not
// finish within kTaskLimit ends the test program with its name: the suspended coroutine still
// points into this frame, so returning would only trade a hang for a use after free.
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
    if (!done) {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, [] {
            const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::fprintf(stderr, "%s.%s: a coroutine did not finish within %lld s\n", test ? test->test_suite_name() : "?",
                         test ? test->name() : "?", static_cast<long long>(kTaskLimit.count()));
            std::fflush(stderr);
            std::abort();
        });
        limit.start(kTaskLimit);
        loop.exec();
    }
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

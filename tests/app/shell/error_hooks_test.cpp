// The error hooks of the program: what escapes a handler is printed and the program goes on.

#include "support/console.h"
#include "support/delvo_error.h"
#include "support/detached.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ErrorHooks, ExceptionInATimerIsReportedAndTheProgramGoesOn)
{
    QStringList console;
    // Collects every line the console hook prints, so the test can count the reports and check
    // their order.
    ConsoleCapture capture([&](const QString &line) { console << line; });
    // Thrown from a zero-delay timer, so the exception escapes a Qt event handler and not the test
    // body.
    QTimer::singleShot(0, [] { throw std::runtime_error("boom in a timer"); });
    runDetached([]() -> QCoro::Task<> {
        // The coroutine suspends first, so the throw happens inside a resumed task after
        // runDetached has returned.
        co_await QCoro::sleepFor(1ms);
        throw DelvoError("boom in a coroutine");
    }());
    bool later = false;
    // This timer fires only if the event loop survived both throws.
    QTimer::singleShot(20, [&] { later = true; });
    ASSERT_TRUE(waitUntil([&] { return later && console.size() >= 2; }));
    // Exactly two lines: each exception is reported once.
    ASSERT_EQ(console.size(), 2);
    EXPECT_TRUE(console[0].startsWith("Uncaught zone error: boom in a timer\n")) << console[0].toStdString();
    EXPECT_TRUE(console[1].startsWith("Uncaught zone error: boom in a coroutine\n"));
    EXPECT_TRUE(console[0].contains("#0 ")) << "a stack trace follows";
}

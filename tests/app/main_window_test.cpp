// The window and the error hooks of the program.

#include "link/network.h"
#include "link/osc_error.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "sim_device.h"
#include "support/console.h"
#include "support/detached.h"
#include "support/fast_timing.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

// Shown without a size, the window comes up at 1200 x 800, and a request for 800 x 600 is held at
// that floor rather than shrinking it.
TEST(MainWindow, CannotBeSmallerThan1200By800AndFollowsTheLink)
{
    SimDevice device;
    ASSERT_TRUE(device.start());
    OscRegistry registry;
    AppContext context(registry, std::make_unique<Network>(registry, fastLinkTiming()));
    MainWindow window(context);
    window.show();
    EXPECT_EQ(window.size(), QSize(1200, 800));
    window.resize(800, 600);
    EXPECT_EQ(window.size(), QSize(1200, 800));
    EXPECT_EQ(window.linkStateText(), "Not connected");

    // Connecting is a coroutine that runTask drives to its end; the label is checked only once the
    // network reports connected, so the text is seen to follow the link state.
    runTask(context.network().connect("127.0.0.1", device.port()));
    ASSERT_TRUE(waitUntil([&] { return context.network().isConnected(); }));
    EXPECT_EQ(window.linkStateText(), QStringLiteral("Connected to 127.0.0.1:%1").arg(device.port()));

    // For a person to look at: build-*/tests/screenshots/main_window.png
    QDir().mkpath(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots"));
    EXPECT_TRUE(window.grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/main_window.png")));
}

TEST(ErrorHooks, ExceptionInATimerIsReportedAndTheProgramGoesOn)
{
    QStringList console;
    ConsoleCapture capture([&](const QString &line) { console << line; });
    // The timer fires on the first turn of the event loop, and the coroutine throws only after a 1
    // ms sleep, so the timer's report is expected first in the console.
    QTimer::singleShot(0, [] { throw std::runtime_error("boom in a timer"); });
    runDetached([]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(1ms);
        throw DelvoError("boom in a coroutine");
    }());
    bool later = false;
    // The 20 ms flag shows the event loop kept running after both throws; waiting for it as well
    // as two lines gives a third report time to appear before the exact count of 2 is checked.
    QTimer::singleShot(20, [&] { later = true; });
    ASSERT_TRUE(waitUntil([&] { return later && console.size() >= 2; }));
    ASSERT_EQ(console.size(), 2);
    EXPECT_TRUE(console[0].startsWith("Uncaught zone error: boom in a timer\n")) << console[0].toStdString();
    EXPECT_TRUE(console[1].startsWith("Uncaught zone error: boom in a coroutine\n"));
    EXPECT_TRUE(console[0].contains("#0 ")) << "a stack trace follows";
}

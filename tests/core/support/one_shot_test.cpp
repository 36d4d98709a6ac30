// The two pieces every device flow stands on: a one-shot completion awaited with a time limit, and
// a coroutine started without an owner. A waiter must be resumed exactly once and never from inside
// fire() (it may destroy the one-shot when it resumes), and must be resumed promptly from wherever
// fire() is called, a dialog's completion included.

#include "support/console.h"
#include "support/detached.h"
#include "support/one_shot.h"
#include "test_support.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QCoroTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

QCoro::Task<bool> awaitShot(OneShot &shot, std::chrono::milliseconds limit) { co_return co_await shot.wait(limit); }

} // namespace

TEST(OneShot, ResolvesTrueWhenFiredBeforeOrDuringTheWaitAndFalseOnTimeOut)
{
    OneShot early;
    early.fire();
    EXPECT_TRUE(runTask(awaitShot(early, 1ms))) << "fired before the wait began";

    OneShot during;
    QTimer::singleShot(5ms, &during, [&] { during.fire(); });
    EXPECT_TRUE(runTask(awaitShot(during, 5s)));

    OneShot silent;
    EXPECT_FALSE(runTask(awaitShot(silent, 10ms)));
    silent.fire(); // after the time-out: nothing is waiting, nothing resumes
    EXPECT_TRUE(settleEventLoop());
}

TEST(OneShot, ResumesTheWaiterOnceAndNeverFromInsideFire)
{
    auto shot = std::make_unique<OneShot>();
    int resumed = 0;
    bool resumedInsideFire = false;
    bool firing = false;
    runDetached([](std::unique_ptr<OneShot> &shot, int &resumed, bool &firing, bool &inside) -> QCoro::Task<> {
        co_await shot->wait(5s);
        ++resumed;
        inside = firing;
        shot.reset(); // the waiter owns the flow: it may destroy the one-shot at once
    }(shot, resumed, firing, resumedInsideFire));

    firing = true;
    shot->fire();
    shot->fire(); // a second answer to the same request changes nothing
    firing = false;
    EXPECT_EQ(resumed, 0) << "resumed from the event loop, not from fire()";
    ASSERT_TRUE(waitUntil([&] { return resumed > 0; }));
    EXPECT_FALSE(resumedInsideFire);
    EXPECT_TRUE(settleEventLoop());
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(shot, nullptr);
}

// A flow that asks the user first (a dialog) and then sends a request must reach its device at once.
// Here the "device" is a socket on the same thread, as the simulated device is in the tests and in
// demonstrations; the event loop is a plain blocking one, as in the program. The loop has a guard
// timer: the request must be read because it arrived, not because another timer woke the loop.
TEST(OneShot, RequestSentAfterADialogClosesIsReadWithoutWaitingForAnotherTimer)
{
    QUdpSocket device;
    QUdpSocket controller;
    ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(controller.bind(QHostAddress::LocalHost, 0));

    QEventLoop loop;
    bool read = false;
    QObject::connect(&device, &QUdpSocket::readyRead, &loop, [&] {
        while (device.hasPendingDatagrams())
            device.receiveDatagram();
        read = true;
        loop.quit();
    });

    QDialog dialog;
    runDetached([](QDialog &dialog, QUdpSocket &controller, quint16 port) -> QCoro::Task<> {
        OneShot closed;
        QObject::connect(&dialog, &QDialog::finished, &closed, [&closed] { closed.fire(); });
        dialog.open();
        co_await closed.wait(std::chrono::milliseconds{-1});
        controller.writeDatagram(QByteArray("/ack\0\0\0\0,\0\0\0", 12), QHostAddress::LocalHost, port);
    }(dialog, controller, device.localPort()));
    QTimer::singleShot(0, &dialog, &QDialog::accept);

    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(3s);
    loop.exec();
    EXPECT_TRUE(read) << "the request stayed unread until the guard timer woke the loop";
    EXPECT_TRUE(guard.isActive());
}

TEST(RunDetached, ReportsAnyErrorThatEscapesTheCoroutineAndKeepsRunning)
{
    QStringList lines;
    ConsoleCapture capture([&lines](const QString &line) { lines << line; });
    bool after = false;
    runDetached([]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(1ms);
        throw std::runtime_error("lost the device");
    }());
    runDetached([]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(1ms);
        throw 42; // not an exception class at all
    }());
    runDetached([](bool &after) -> QCoro::Task<> {
        co_await QCoro::sleepFor(2ms);
        after = true;
    }(after));
    ASSERT_TRUE(waitUntil([&] { return lines.size() >= 2 && after; }));
    EXPECT_TRUE(lines[0].startsWith("Uncaught zone error: lost the device")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Uncaught zone error: unknown error")) << lines[1].toStdString();
}

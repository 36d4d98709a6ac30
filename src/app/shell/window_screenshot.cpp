/*
 * Polls every 50 ms until ready returns true or maxWaitMs has passed, then waits settleMs more. It
 * then flushes pending layout requests, grabs the window into a PNG and exits with 0 on success or
 * 1 otherwise, logging the reason when the write fails.
 */
#include "window_screenshot.h"

#include "support/console.h"

#include <QApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kPollMs = 50;

void grabAndQuit(QWidget *window, const QString &path)
{
    // Layouts still pending (a slow first frame can leave some) are done before the picture.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPixmap shot = window ? window->grab() : QPixmap();
    QImageWriter writer(path, "png");
    const bool written = !shot.isNull() && writer.write(shot.toImage());
    if (!written)
        consoleLine(QStringLiteral("Could not write the screenshot %1: %2").arg(path, writer.errorString()));
    QApplication::exit(written ? 0 : 1);
}

} // namespace

void saveScreenshotWhenSettled(QWidget *window, const QString &path, std::function<bool()> ready,
                               ScreenshotTiming timing)
{
    auto *poll = new QTimer(window);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, window, [=, window = QPointer<QWidget>(window)] {
        // Keeps polling only while ready exists, reports false, and the wait is under maxWaitMs;
        // without a ready function the first tick goes on at once.
        if (ready && !ready() && clock->elapsed() < timing.maxWaitMs)
            return;
        poll->stop();
        QTimer::singleShot(timing.settleMs, window, [window, path] { grabAndQuit(window, path); });
    });
    poll->start(kPollMs);
}

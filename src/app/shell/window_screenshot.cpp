#include "window_screenshot.h"

#include "support/console.h"

#include <QApplication>
#include <QImageWriter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void saveScreenshotWhenSettled(QWidget *window, const QString &path, int settleMs)
{
    QTimer::singleShot(settleMs, window, [window = QPointer<QWidget>(window), path] {
        const QPixmap shot = window ? window->grab() : QPixmap();
        QImageWriter writer(path, "png");
        const bool written = !shot.isNull() && writer.write(shot.toImage());
        if (!written)
            consoleLine(QStringLiteral("Could not write the screenshot %1: %2").arg(path, writer.errorString()));
        QApplication::exit(written ? 0 : 1);
    });
}

#pragma once
// Renders a window to a PNG once it has settled (layout done, rectangles measured, textures made)
// and quits the program: exit code 0 when the file was written, 1 otherwise.

#include <QString>

#include <functional>

class QWidget;

struct ScreenshotTiming {
    int settleMs = 800;     // after the window is ready: animations end, caches fill
    int maxWaitMs = 6000;   // give up waiting for ready and take the picture anyway
};

// ready: whether the window shows what it should (e.g. the device is connected); polled.
void saveScreenshotWhenSettled(QWidget *window, const QString &path, std::function<bool()> ready = {},
                               ScreenshotTiming timing = {});

#pragma once
// Renders a window to a PNG once it has settled (layout done, rectangles measured, textures made)
// and quits the program: exit code 0 when the file was written, 1 otherwise.

#include <QString>

class QWidget;

void saveScreenshotWhenSettled(QWidget *window, const QString &path, int settleMs = 800);

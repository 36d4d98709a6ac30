#pragma once
// The Setup page's button icons, drawn as strokes: two sheets for copying, and a padlock, closed
// while the front panel is locked and open otherwise.

#include <QColor>
#include <QIcon>

QIcon copyIcon(QColor colour);
QIcon lockIcon(bool locked, QColor colour);

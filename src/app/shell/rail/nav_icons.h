#pragma once
// The rail's page icons, drawn as strokes so they stay crisp at any pixel ratio.

#include <QColor>
#include <QRectF>

class QPainter;

enum class NavIcon { memoryChip, outputArrow, tuningSliders, inputArrow, cog, openFolder, list };

// Draws icon centred in box (a square works best) with strokes of the given colour.
void paintNavIcon(QPainter &painter, NavIcon icon, const QRectF &box, QColor color);

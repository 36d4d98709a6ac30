#pragma once
// The lit button face of the ON/OFF switches: a rounded rectangle lit like every raised surface, gold
// when on, its rim reversed while pressed, and its text centred.

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

struct ToggleFaceState {
    bool on = false;
    bool pressed = false;
    bool hovered = false;
};

// Paints into button (in widget coordinates); the lighting is placed by the widget's position in
// its window. Text size follows the grid unit of widget.
void paintToggleFace(QPainter &painter, const QWidget &widget, const QRectF &button, ToggleFaceState state,
                     const QString &text);

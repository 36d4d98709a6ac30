#pragma once
// The amber warning triangle with an exclamation mark, drawn wherever the window warns of a side
// effect (a panel title, the covers over disabled pages).

class QPainter;
class QRectF;

// Fills the largest square centred in the rectangle.
void paintWarningTriangle(QPainter &painter, const QRectF &rect);

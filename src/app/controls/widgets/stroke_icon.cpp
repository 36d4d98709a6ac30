/*
 * Builds QIcons whose pixels are drawn on request by a caller's callback on a 24 × 24 grid. The
 * engine centres the largest square that fits the asked rect and scales the grid into it. It then
 * sets a round-capped, round-joined pen with no brush and runs the callback. The pixmap method
 * runs the same paint into a transparent pixmap of the asked size. Disabled mode sets the colour's
 * alpha to 0.4.
 */
#include "stroke_icon.h"

#include <QIconEngine>
#include <QPainter>

namespace {

class StrokeIconEngine : public QIconEngine {
public:
    StrokeIconEngine(std::function<void(QPainter &)> draw, QColor colour) : _draw(std::move(draw)), _colour(colour) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // For a 32 × 20 rect the side is 20, the grid is shifted 6 px right, and it is scaled by
        // 20/24.
        const qreal side = qMin(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / 24.0, side / 24.0);
        QColor colour = _colour;
        if (mode == QIcon::Disabled)
            colour.setAlphaF(0.4f);
        QPen pen(colour, 1.8);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        _draw(*painter);
        // Restoring leaves the caller's painter exactly as it was handed in.
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap out(size);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return out;
    }

    // The copy shares the callback and the colour, so it draws identically.
    QIconEngine *clone() const override { return new StrokeIconEngine(_draw, _colour); }

private:
    std::function<void(QPainter &)> _draw;
    QColor _colour;
};

} // namespace

QIcon strokeIcon(std::function<void(QPainter &)> draw, QColor colour)
{
    return QIcon(new StrokeIconEngine(std::move(draw), colour));
}

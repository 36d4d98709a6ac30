/*
 * Paints a rounded panel with a cached blurred shadow, a fill and an inset border, inside margins
 * wide enough for the shadow. The constructor adds that shadow room to the look's padding, so
 * child layouts land inside the panel's padding.
 */
#include "card.h"

#include "controls/surfaces/shadow_cache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

Card::Card(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    const int room = shadowRoom();
    setContentsMargins(_look.padding + QMargins(room, room, room, room));
}

int Card::shadowRoom() const
{
    // The shadow needs its blur margin plus its largest offset on every side, rounded up to whole
    // pixels.
    const qreal offset = std::max(std::abs(_look.shadowOffset.x()), std::abs(_look.shadowOffset.y()));
    return int(std::ceil(ShadowCache::margin(_look.shadowBlur, 0) + offset));
}

QRectF Card::panelRect() const
{
    const int room = shadowRoom();
    return QRectF(rect()).adjusted(room, room, -room, -room);
}

void Card::paintEvent(QPaintEvent *)
{
    const QRectF panel = panelRect();
    // A widget no larger than twice the shadow room has no panel to paint.
    if (panel.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The blurred shadow comes from the shared cache, made once per size and pixel ratio.
    const qreal ratio = p.device()->devicePixelRatioF();
    ShadowShape shape;
    shape.size = panel.size();
    shape.radius = _look.radius;
    shape.blur = _look.shadowBlur;
    shape.color = _look.shadow;
    shape.devicePixelRatio = ratio;
    const QImage shadow = ShadowCache::instance().image(shape);
    const qreal m = ShadowCache::margin(_look.shadowBlur, 0);
    // The image is placed the blur margin up and left of the panel, then moved by the offset,
    // which by default is downward only.
    p.drawImage(panel.topLeft() - QPointF(m, m) + _look.shadowOffset, shadow);

    QPainterPath path;
    path.addRoundedRect(panel, _look.radius, _look.radius);
    p.fillPath(path, _look.color);
    // Stroking half the width inside the edge keeps the border within the fill; a 1 px border is
    // drawn 0.5 in, with radius 13.5.
    const qreal half = _look.borderWidth / 2;
    QPainterPath edge;
    edge.addRoundedRect(panel.adjusted(half, half, -half, -half), _look.radius - half, _look.radius - half);
    p.setPen(QPen(_look.border, _look.borderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(edge);
}

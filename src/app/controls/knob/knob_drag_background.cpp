/*
 * Paints the drag overlay's backdrop. setGeometryFrom sizes the widget around the balloon path
 * plus a shadow margin and keeps the path in the widget's own coordinates. paintEvent draws a
 * cached blurred shadow, then the filled and outlined balloon. The shadow image is rebuilt only
 * when the cache key built from the shape and pixel ratio changes.
 */
#include "knob_drag_background.h"

#include "knob_painter.h"
#include "soft_shadow.h"

#include "controls/theme_palette.h"

#include <QPainter>

#include <cmath>

KnobDragBackground::KnobDragBackground(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("KnobDragBackground"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KnobDragBackground::setGeometryFrom(const KnobOverlayGeometry &geometry)
{
    const QPainterPath balloon = geometry.balloon();
    // The margin leaves room for the blur spread and the downward drop. With blur 14 and drop 6 it
    // is ceil(21 + 6) + 2 = 29 px on every side.
    const qreal margin = std::ceil(kShadowBlur * 1.5 + kShadowDrop) + 2;
    const QRect bounds = balloon.boundingRect().adjusted(-margin, -margin, margin, margin).toAlignedRect();
    // Moving the path by the bounds' top-left corner puts it in the coordinates that setGeometry
    // gives this widget.
    _balloon = balloon.translated(-bounds.topLeft());
    setGeometry(bounds);
    update();
}

void KnobDragBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal ratio = KnobPainter::pixelRatioOf(p);
    const QRectF shape = _balloon.boundingRect();
    // The balloon's shape relative to its own bounds, plus the ratio: enough to tell shadows apart.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(shape.width())
                            .arg(shape.height())
                            .arg(_balloon.elementCount())
                            .arg(_balloon.elementCount() ? _balloon.elementAt(0).x - shape.left() : 0)
                            .arg(ratio);
    if (key != _shadowKey) {
        _shadowKey = key;
        // The path is moved to the origin and dropped by kShadowDrop before rendering.
        // _shadowOrigin receives the offset at which the image belongs, and the shape's top-left
        // is added back when drawing.
        _shadow = soft_shadow::render(_balloon.translated(-shape.topLeft() + QPointF(0, kShadowDrop)), kShadow,
                                      kShadowBlur, ratio, &_shadowOrigin);
    }
    p.drawImage(_shadowOrigin + shape.topLeft(), _shadow);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(_balloon, kFill);
    p.setPen(QPen(theme::withAlpha(Qt::white, 18), 1));
    p.drawPath(_balloon);
}

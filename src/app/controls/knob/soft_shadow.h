#pragma once
// Soft shadows for the knob kit, blurred once into an image that callers cache and blit: the shape
// is filled into an alpha image at the device pixel ratio and box-blurred three times (close to a
// Gaussian), never per frame.

#include <QColor>
#include <QImage>
#include <QPainterPath>

namespace soft_shadow {

// The shadow of path (logical coordinates) in colour with a blur radius in logical pixels. The image
// is tagged with ratio and covers path's bounds grown by the blur; origin receives the logical
// position of its top-left corner.
QImage render(const QPainterPath &path, QColor color, qreal blur, qreal ratio, QPointF *origin);

} // namespace soft_shadow

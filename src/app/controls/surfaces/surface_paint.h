#pragma once
// The pieces every lit surface is painted from: its cached shadows, its face gradient, the rim line
// along the light and the grain overlay. Each reads the shared LightingSettings.

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace surface_paint {

// The pixel ratio of what the painter draws into (an offscreen image may differ from the screen).
qreal devicePixelRatio(const QPainter &painter);

QPainterPath roundedPath(const QRectF &rect, qreal radius);

// How far a raised surface's shadows reach beyond its rectangle with the current lighting.
qreal raisedShadowExtent(qreal depth);

// Shadows cast outside rect by a raised surface of this depth.
void paintRaisedShadows(QPainter &painter, const QRectF &rect, qreal radius, qreal depth);
// Shadows drawn inside an inset surface (none while the window is being resized).
void paintInsetShadows(QPainter &painter, const QRectF &rect, qreal radius, qreal depth);

// The face fill; globalRect is the surface in window coordinates (empty when not measured yet).
void paintFace(QPainter &painter, const QRectF &rect, qreal radius, QColor color, qreal strength,
               const QRectF &globalRect);
// The rim line inside the edge, light at the end the light points to.
void paintRim(QPainter &painter, const QRectF &rect, qreal radius, bool inset);
// The lighting grain over a shape (skipped until the texture exists and while resizing).
void paintNoise(QPainter &painter, const QPainterPath &shape);

} // namespace surface_paint

/*
 * Paints the layers of a lit rounded surface: shadows blitted from ShadowCache images, a face
 * filled with the lighting's Phong gradient, a thin rim stroked with a gradient along the 2D light
 * direction, and an overlay of the noise texture. Each function reads LightingSettings::instance()
 * when called, so anything painted after the lighting changes uses the new values. Callers choose
 * the order of the layers. raisedShadowExtent gives the margin a shadow widget must add around a
 * rectangle so that paintRaisedShadows fits inside it.
 */
#include "surface_paint.h"

#include "controls/lighting_settings.h"
#include "controls/theme_palette.h"
#include "shadow_cache.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace surface_paint {

namespace {

// The stroke width and the two end colours of the rim gradient. The middle stop is transparent, so
// each colour fades out halfway across the surface.
struct RimLook {
    qreal width;
    QColor lightEnd; // at the end the light points to
    QColor farEnd;
};

// A raised rim is faint white toward the light (alpha qRound(21.675) = 22) and faint black at the
// far end (15). An inset rim swaps the two colours and uses a wider, darker stroke (alpha 31), so
// a well looks lit on the opposite side.
const RimLook kRaisedRim{1.0, theme::withAlpha(Qt::white, qRound(0.085 * 255)), theme::withAlpha(Qt::black, qRound(0.06 * 255))};
const RimLook kInsetRim{1.5, theme::withAlpha(Qt::black, qRound(0.12 * 255)), theme::withAlpha(Qt::white, qRound(0.06 * 255))};

} // namespace

qreal devicePixelRatio(const QPainter &painter)
{
    // The engine's device is the real target: a widget rendered into an image paints through a
    // redirection, where painter.device() still names the widget.
    if (const QPaintEngine *engine = painter.paintEngine(); engine && engine->paintDevice())
        return engine->paintDevice()->devicePixelRatioF();
    // Without an engine, this falls back to the painter's own device, and to 1 when there is no
    // device either.
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

QPainterPath roundedPath(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    // The radius is clamped to half the shorter side so the corners never overlap. For example, a
    // 40×20 rect with radius 15 gets r = 10, which makes a pill. A negative radius becomes 0,
    // giving square corners.
    const qreal r = std::clamp<qreal>(radius, 0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

qreal raisedShadowExtent(qreal depth)
{
    // This is the largest reach over all raised shadows: each image's margin plus the larger
    // component of its offset, rounded up so a widget on whole pixels covers it. For example,
    // margin 9 with offset (3, -5) reaches 14.
    qreal extent = 0;
    for (const NeumorphicShadow &s : LightingSettings::instance().createNeumorphicShadows(depth, false)) {
        const qreal reach = ShadowCache::margin(s.blur, s.spread) + std::max(std::abs(s.offset.x()), std::abs(s.offset.y()));
        extent = std::max(extent, reach);
    }
    return std::ceil(extent);
}

void paintRaisedShadows(QPainter &painter, const QRectF &rect, qreal radius, qreal depth)
{
    // Nothing is drawn for a flat surface or an empty rect.
    if (depth <= 0 || rect.isEmpty())
        return;
    const qreal ratio = devicePixelRatio(painter);
    for (const NeumorphicShadow &s : LightingSettings::instance().createNeumorphicShadows(depth, false)) {
        // The raised image has no offset baked in. Its margin surrounds the shape on every side,
        // so it is drawn m up and left of the rect, and the offset is added when blitting.
        const QImage image = ShadowCache::instance().image(
            {.size = rect.size(), .radius = radius, .blur = s.blur, .spread = s.spread, .offset = {}, .inset = false,
             .color = s.color, .devicePixelRatio = ratio});
        const qreal m = ShadowCache::margin(s.blur, std::abs(s.spread));
        painter.drawImage(rect.topLeft() - QPointF(m, m) + s.offset, image);
    }
}

void paintInsetShadows(QPainter &painter, const QRectF &rect, qreal radius, qreal depth)
{
    if (depth <= 0 || rect.isEmpty())
        return;
    const qreal ratio = devicePixelRatio(painter);
    for (const NeumorphicShadow &s : LightingSettings::instance().createNeumorphicShadows(depth, true)) {
        // Inset images bake the offset in and match the rect's size, so each one is drawn exactly
        // over the face.
        const QImage image = ShadowCache::instance().image({.size = rect.size(), .radius = radius, .blur = s.blur,
                                                            .spread = s.spread, .offset = s.offset, .inset = true,
                                                            .color = s.color, .devicePixelRatio = ratio});
        painter.drawImage(rect.topLeft(), image);
    }
}

void paintFace(QPainter &painter, const QRectF &rect, qreal radius, QColor color, qreal strength,
               const QRectF &globalRect)
{
    const QBrush brush = LightingSettings::instance().createPhongSurfaceGradient(color, strength, globalRect, rect);
    // Only the rounded outline is filled, so the corners outside it keep whatever lies beneath.
    painter.fillPath(roundedPath(rect, radius), brush);
}

void paintRim(QPainter &painter, const QRectF &rect, qreal radius, bool inset)
{
    const RimLook &look = inset ? kInsetRim : kRaisedRim;
    const QPointF l = LightingSettings::lightDir2D();
    const qreal length = std::hypot(l.x(), l.y());
    // A zero-length light direction would divide by zero, so it falls back to pointing straight
    // down.
    const QPointF dir = length > 0 ? l / length : QPointF(0, 1);
    const QPointF c = rect.center();
    // The direction is scaled by half the width and half the height. For example, dir (0.6, 0.8)
    // on a 100×40 rect gives half = (30, 16), so the light colour sits at c+(30,16) and the far
    // colour at c−(30,16).
    const QPointF half(dir.x() * rect.width() / 2, dir.y() * rect.height() / 2);
    QLinearGradient g(c + half, c - half);
    g.setColorAt(0, look.lightEnd);
    g.setColorAt(0.5, Qt::transparent);
    g.setColorAt(1, look.farEnd);
    // A pen is centred on its path. Insetting the path and its radius by half the width keeps the
    // whole line inside rect.
    const qreal inward = look.width / 2;
    QPen pen(QBrush(g), look.width);
    // The caller's pen and brush survive this call.
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedPath(rect.adjusted(inward, inward, -inward, -inward), radius - inward));
    painter.restore();
}

void paintNoise(QPainter &painter, const QPainterPath &shape)
{
    const LightingSettings &lighting = LightingSettings::instance();
    // No grain is drawn while the window resizes or before the texture exists.
    if (lighting.isResizing() || lighting.noiseTexture().isNull())
        return;
    painter.save();
    // Overlay lightens light areas and darkens dark ones, so the grain takes on the face's tone
    // instead of covering it.
    painter.setCompositionMode(QPainter::CompositionMode_Overlay);
    painter.fillPath(shape, QBrush(lighting.noiseTexture()));
    painter.restore();
}

} // namespace surface_paint

/*
 * Caches shadow images in a least-recently-used list. image() turns a shape into a text key and
 * returns the stored image on a hit, moving it to the front. On a miss it renders a new image and
 * drops the oldest entries beyond capacity. _render blurs a padded mask for raised shadows. For
 * insets it blurs a pierced full field, then crops and cuts it to the rounded shape.
 */
#include "shadow_cache.h"

#include "alpha_blur.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Sizes are compared at 1/64 px: finer differences cannot show.
qint64 quantised(qreal v) { return qRound64(v * 64); }

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    // The radius is held between 0 and half the shorter side, so negative or oversized radii still
    // give a valid path.
    const qreal r = std::clamp<qreal>(radius, 0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

// An empty coverage mask of a logical size at a pixel ratio, painted in logical coordinates.
QImage emptyMask(QSizeF logical, qreal ratio, uchar fill)
{
    QImage mask(QSize(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio))),
                QImage::Format_Alpha8);
    mask.fill(fill);
    mask.setDevicePixelRatio(ratio);
    return mask;
}

} // namespace

ShadowCache &ShadowCache::instance()
{
    static ShadowCache cache;
    return cache;
}

// Example: blur 12 and spread 2 give ceil(18 + 2) + 1 = 21 px.
qreal ShadowCache::margin(qreal blur, qreal spread)
{
    // Three sigmas leave less than half a percent of the shadow outside.
    return std::ceil(1.5 * std::max<qreal>(blur, 0) + std::max<qreal>(spread, 0)) + 1;
}

QImage ShadowCache::image(const ShadowShape &shape)
{
    const QByteArray key = _key(shape);
    if (auto found = _images.find(key); found != _images.end()) {
        ++_hits;
        // splice moves the entry to the front without invalidating the iterators held in _images.
        _order.splice(_order.begin(), _order, found->second);
        return found->second->second;
    }
    ++_misses;
    QImage made = _render(shape);
    _order.emplace_front(key, made);
    _images.emplace(key, _order.begin());
    // Past capacity, the least recently used entries leave from the back of the list and from the
    // map.
    while (int(_order.size()) > _capacity) {
        _images.erase(_order.back().first);
        _order.pop_back();
    }
    return made;
}

void ShadowCache::setCapacity(int capacity)
{
    // Capacity is at least 1, and shrinking evicts at once.
    _capacity = std::max(1, capacity);
    while (int(_order.size()) > _capacity) {
        _images.erase(_order.back().first);
        _order.pop_back();
    }
}

void ShadowCache::clear()
{
    _order.clear();
    _images.clear();
    _hits = 0;
    _misses = 0;
}

QByteArray ShadowCache::_key(const ShadowShape &s)
{
    QByteArray key;
    key.reserve(96);
    for (qreal v : {s.size.width(), s.size.height(), s.radius, s.blur, s.spread, s.devicePixelRatio})
        key.append(QByteArray::number(quantised(v))).append(',');
    // The offset enters the key only for insets, whose image depends on it; a raised image is the
    // same for any offset.
    if (s.inset)
        key.append('i').append(QByteArray::number(quantised(s.offset.x()))).append(',').append(
            QByteArray::number(quantised(s.offset.y())));
    // The colour is keyed by its hex ARGB value, so shapes differing only in colour get separate
    // images.
    key.append('#').append(QByteArray::number(s.color.rgba(), 16));
    return key;
}

QImage ShadowCache::_render(const ShadowShape &s)
{
    const qreal ratio = s.devicePixelRatio;
    const qreal m = margin(s.blur, std::abs(s.spread));
    // A ShadowShape blur is twice sigma, and sigma is then converted to device pixels.
    const qreal sigma = s.blur / 2 * ratio;
    if (!s.inset) {
        QImage mask = emptyMask(s.size + QSizeF(2 * m, 2 * m), ratio, 0);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            // The body sits m in from the image corner, grown by spread on each side, with the
            // radius grown to match.
            const QRectF body = QRectF(QPointF(m, m), s.size).adjusted(-s.spread, -s.spread, s.spread, s.spread);
            p.fillPath(roundedRect(body, s.radius + s.spread), Qt::black);
        }
        blurAlphaMask(mask, sigma);
        return colorizeMask(mask, s.color);
    }
    // Inset: a full field with a hole the size of the surface (less the spread), moved by the offset,
    // blurred, then cut to the surface's own shape.
    const qreal pad = m + std::ceil(std::max(std::abs(s.offset.x()), std::abs(s.offset.y())));
    // The padding adds the larger offset component to the margin, so the moved hole stays inside
    // the field.
    QImage field = emptyMask(s.size + QSizeF(2 * pad, 2 * pad), ratio, 255);
    {
        QPainter p(&field);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        const QRectF hole =
            QRectF(QPointF(pad, pad) + s.offset, s.size).adjusted(s.spread, s.spread, -s.spread, -s.spread);
        p.fillPath(roundedRect(hole, s.radius - s.spread), Qt::black);
    }
    blurAlphaMask(field, sigma);
    // The crop starts at the surface's corner, pad logical pixels in, rounded to device pixels.
    const int offsetPx = qRound(pad * ratio);
    QImage mask = field.copy(offsetPx, offsetPx, int(std::ceil(s.size.width() * ratio)),
                             int(std::ceil(s.size.height() * ratio)));
    mask.setDevicePixelRatio(ratio);
    // Cut to the surface's shape: everything outside the rounded rect is cleared, the edge antialiased.
    QImage shape = emptyMask(s.size, ratio, 0);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(roundedRect(QRectF(QPointF(0, 0), s.size), s.radius), Qt::black);
    }
    for (int y = 0; y < mask.height(); ++y) {
        uchar *line = mask.scanLine(y);
        const uchar *cut = shape.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x)
            line[x] = static_cast<uchar>(line[x] * cut[x] / 255);
    }
    return colorizeMask(mask, s.color);
}

/*
 * Renders a blurred, coloured silhouette of a path for callers to cache. The path is filled into
 * an alpha mask padded by the blur, blurred, coloured and tagged with the device pixel ratio, so
 * the image is drawn at the returned logical origin.
 */
#include "soft_shadow.h"

#include "controls/surfaces/alpha_blur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace soft_shadow {

QImage render(const QPainterPath &path, QColor color, qreal blur, qreal ratio, QPointF *origin)
{
    const qreal margin = std::ceil(blur * 1.5) + 1;
    const QRectF bounds = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    // Flooring the corner keeps the image on whole logical pixels, and the far edges are rounded
    // up in device pixels.
    const QPointF topLeft(std::floor(bounds.left()), std::floor(bounds.top()));
    const QSize pixels(int(std::ceil((bounds.right() - topLeft.x()) * ratio)),
                       int(std::ceil((bounds.bottom() - topLeft.y()) * ratio)));
    QImage alpha(pixels, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.translate(-topLeft);
        p.fillPath(path, Qt::black);
    }
    // Three box passes of radius r approximate a Gaussian of sigma sqrt(r (r + 1)); r is a third of the blur.
    const int pass = std::max(1, int(std::lround(blur * ratio / 3)));
    // Example: blur 6 at ratio 2 gives pass 4 and sigma sqrt(20) ≈ 4.47. For that sigma,
    // blurAlphaMask picks three boxes of radius 4.
    blurAlphaMask(alpha, std::sqrt(qreal(pass) * (pass + 1)));
    QImage shadow = colorizeMask(alpha, color);
    shadow.setDevicePixelRatio(ratio);
    if (origin)
        *origin = topLeft;
    return shadow;
}

} // namespace soft_shadow

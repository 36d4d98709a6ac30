#include "soft_shadow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace soft_shadow {

namespace {

// One horizontal then one vertical box pass over the alpha channel of an 8-bit image.
void boxBlur(QImage &alpha, int radius)
{
    if (radius < 1)
        return;
    const int w = alpha.width();
    const int h = alpha.height();
    const int window = 2 * radius + 1;
    std::vector<int> line(std::max(w, h));
    for (int y = 0; y < h; ++y) {
        uchar *row = alpha.scanLine(y);
        for (int x = 0; x < w; ++x)
            line[x] = row[x];
        int sum = 0;
        for (int x = -radius; x <= radius; ++x)
            sum += (x >= 0 && x < w) ? line[x] : 0;
        for (int x = 0; x < w; ++x) {
            row[x] = uchar(sum / window);
            const int out = x - radius;
            const int in = x + radius + 1;
            sum += (in < w ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            line[y] = alpha.scanLine(y)[x];
        int sum = 0;
        for (int y = -radius; y <= radius; ++y)
            sum += (y >= 0 && y < h) ? line[y] : 0;
        for (int y = 0; y < h; ++y) {
            alpha.scanLine(y)[x] = uchar(sum / window);
            const int out = y - radius;
            const int in = y + radius + 1;
            sum += (in < h ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    }
}

} // namespace

QImage render(const QPainterPath &path, QColor color, qreal blur, qreal ratio, QPointF *origin)
{
    const qreal margin = std::ceil(blur * 1.5) + 1;
    const QRectF bounds = path.boundingRect().adjusted(-margin, -margin, margin, margin);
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
    // Three box passes of a third of the radius each approximate a Gaussian of that radius.
    const int pass = std::max(1, int(std::lround(blur * ratio / 3)));
    for (int i = 0; i < 3; ++i)
        boxBlur(alpha, pass);

    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    const QRgb premultiplied = qPremultiply(color.rgba());
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar *a = alpha.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const int k = a[x];
            out[x] = qRgba(qRed(premultiplied) * k / 255, qGreen(premultiplied) * k / 255,
                           qBlue(premultiplied) * k / 255, qAlpha(premultiplied) * k / 255);
        }
    }
    shadow.setDevicePixelRatio(ratio);
    if (origin)
        *origin = topLeft;
    return shadow;
}

} // namespace soft_shadow

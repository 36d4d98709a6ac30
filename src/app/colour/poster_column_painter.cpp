/*
 * Paints the posterize column from the editor state in one pass, inside save and restore. First
 * the n thresholds split the levels 0 to 1 into n + 1 bands, each filled with its checker, colour
 * or colour plus stripes. Then come the threshold lines, the dotted guides and the edited outline.
 * The checker tile and the stripe tiles are built in device pixels and kept between calls.
 */
#include "poster_column_painter.h"

#include "controls/theme_palette.h"
#include "sends/poster_pattern.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QColor rgbColour(quint32 rgb)
{
    // ORs in a full alpha byte, so an 0xRRGGBB value becomes an opaque colour.
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// Whether device pixel (x, y) of a tile lies on a stripe of the given pattern.
bool onStripe(int type, int x, int y, int period, int width)
{
    // This wrap stays non-negative even for the negative values that x - y gives: with period 10,
    // -3 maps to 7.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    switch (type) {
    case poster_pattern::kZebraRising: return wrap(x + y) < width;   // "/": up and to the right
    case poster_pattern::kZebraFalling: return wrap(x - y) < width;  // "\"
    case poster_pattern::kZebraHorizontal: return wrap(y) < width;
    case poster_pattern::kZebraVertical: return wrap(x) < width;
    default: return false;
    }
}

} // namespace

double PosterColumnPainter::stripePeriod(int repeat)
{
    // The 3 px floor leaves room for at least one stripe pixel and one gap pixel: repeat 0 gives
    // 3, repeat 5 gives 11.
    return std::max(kZebraScale * repeat, 3.0);
}

double PosterColumnPainter::stripeWidth(int width, int repeat)
{
    // For example, width 10 with repeat 2 gives 22 px, which is clamped to 4.4 - 1 = 3.4 so that a
    // gap always remains.
    return std::clamp(kZebraScale * width, 1.0, stripePeriod(repeat) - 1);
}

const QPixmap &PosterColumnPainter::_checker(qreal ratio)
{
    // Only one checker tile is kept, so a change of pixel ratio rebuilds it.
    if (_checkerTile.isNull() || _checkerTile.devicePixelRatio() != ratio) {
        // The tile holds two checks per side in device pixels: at ratio 2, it is 24 px square with
        // 12 px checks, light at the top right and the bottom left.
        const int side = int(std::lround(2 * kCheckerPx * ratio));
        QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
        tile.fill(theme::lutEditor::checkerDark);
        QPainter p(&tile);
        const int half = side / 2;
        p.fillRect(QRect(half, 0, side - half, half), theme::lutEditor::checkerLight);
        p.fillRect(QRect(0, half, half, side - half), theme::lutEditor::checkerLight);
        p.end();
        _checkerTile = QPixmap::fromImage(tile);
        _checkerTile.setDevicePixelRatio(ratio);
    }
    return _checkerTile;
}

const QPixmap &PosterColumnPainter::_stripes(int type, int width, int repeat, qreal ratio)
{
    // Type, width and repeat each take one byte above bit 32, and the ratio goes in the low bits
    // in thousandths, so 1.5 becomes 1500.
    const quint64 key = quint64(type & 0xFF) << 48 | quint64(width & 0xFF) << 40 | quint64(repeat & 0xFF) << 32
                        | quint64(std::lround(ratio * 1000));
    auto it = _stripeTiles.find(key);
    if (it != _stripeTiles.end())
        return *it;
    // Whole device pixels, so the tile repeats without a seam.
    const int period = std::max(2, int(std::lround(stripePeriod(repeat) * ratio)));
    // Example: repeat 2, width 1 and ratio 2 give a period of round(8.8) = 9 and a stripe of
    // round(4.4) = 4, so 4 of every 9 pixels are on.
    const int stripe = std::clamp(int(std::lround(stripeWidth(width, repeat) * ratio)), 1, period - 1);
    QImage tile(period, period, QImage::Format_ARGB32_Premultiplied);
    const QRgb ink = theme::lutEditor::zebraStripe.rgba();
    // The tile's format needs premultiplied pixels; off pixels are 0, fully transparent, so the
    // band's fill shows through.
    const QRgb on = qPremultiply(ink);
    for (int y = 0; y < period; ++y) {
        auto *row = reinterpret_cast<QRgb *>(tile.scanLine(y));
        for (int x = 0; x < period; ++x)
            row[x] = onStripe(type, x, y, period, stripe) ? on : 0;
    }
    QPixmap pixmap = QPixmap::fromImage(tile);
    pixmap.setDevicePixelRatio(ratio);
    return *_stripeTiles.insert(key, pixmap);
}

void PosterColumnPainter::paint(QPainter &p, const LutEditorState &state, const LutPlotGeometry &geometry, qreal ratio)
{
    const PosterState &poster = state.poster;
    const std::vector<double> thresholds = state.thresholds();
    const int n = int(thresholds.size());
    const QRectF column = geometry.posterColumn();
    auto levelY = [&](double level) { return geometry.toPixel({0, level}).y(); };

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // n thresholds give n + 1 regions: with {0.3, 0.7}, the regions span 0 to 0.3, 0.3 to 0.7 and
    // 0.7 to 1.
    for (int region = 0; region <= n; ++region) {
        const double low = region == 0 ? 0.0 : thresholds[size_t(region - 1)];
        const double high = region == n ? 1.0 : thresholds[size_t(region)];
        const QRectF band(QPointF(column.left(), levelY(high)), QPointF(column.right(), levelY(low)));
        const int type = poster.regionType(region);
        if (type == poster_pattern::kOriginal) {
            // Offsetting each tile by the band's place in the column aligns every band's pattern
            // to the column origin, so no seam appears at a threshold.
            p.drawTiledPixmap(band, _checker(ratio), band.topLeft() - column.topLeft());
            continue;
        }
        p.fillRect(band, rgbColour(poster.regionColour(region, n)));
        if (isZebraPattern(type)) {
            p.drawTiledPixmap(band, _stripes(type, poster.zebraWidth(), poster.zebraRepeat(), ratio),
                              band.topLeft() - column.topLeft());
        }
    }

    p.setPen(QPen(theme::lutEditor::thresholdLine, 1));
    for (double t : thresholds)
        p.drawLine(QPointF(column.left(), levelY(t)), QPointF(column.right(), levelY(t)));

    // From each interior point of the current curve across to the column.
    QPen dotted(theme::lutEditor::guide, 1, Qt::DotLine);
    p.setPen(dotted);
    const CurveSlots &current = state.curves.channel(state.curves.current());
    for (int i = 0; i < current.size(); ++i) {
        const QPointF &c = current[i];
        // Free slots are skipped, and so are points at level 0 or 1 or beyond, which lie at the
        // column's ends rather than inside it.
        if (CurveSlots::isFree(c) || c.y() <= 0 || c.y() >= 1)
            continue;
        const QPointF from = geometry.toPixel(c);
        p.drawLine(from, QPointF(column.left(), from.y()));
    }

    // An edited index above n, for instance one left over after the regions shrank, draws no
    // outline.
    if (const auto edited = poster.editedRegion(); edited && *edited <= n) {
        const double low = *edited == 0 ? 0.0 : thresholds[size_t(*edited - 1)];
        const double high = *edited == n ? 1.0 : thresholds[size_t(*edited)];
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(theme::lutEditor::editedOutline, 2));
        p.setBrush(Qt::NoBrush);
        // The 1 px inset keeps the 2 px pen inside the band.
        p.drawRect(QRectF(QPointF(column.left(), levelY(high)), QPointF(column.right(), levelY(low))).adjusted(1, 1, -1, -1));
    }
    p.restore();
}

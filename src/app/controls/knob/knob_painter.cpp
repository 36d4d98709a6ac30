/*
 * Renders a knob face as an image in two layers and caches both in one static Cache. renderStatic
 * draws the parts that ignore the value: drop shadow, shaded well, notch wedges, and a shaded body
 * with optional grain and a rim. staticLayer keeps those layers per size, notch set, grain and
 * ratio. render copies such a layer and adds the amber value arc and the pointer. image() looks a
 * face up under cacheKey, which rounds positions to kPositionSteps steps, and drops the oldest
 * insertion once more than kMaxCachedImages are held; paint() blits the face at the painter's real
 * pixel ratio.
 */
#include "knob_painter.h"

#include "controls/lighting_settings.h"
#include "controls/theme_palette.h"
#include "knob_noise.h"
#include "soft_shadow.h"

#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <cmath>
#include <deque>
#include <numbers>

namespace {

// The face's look as data; only the track width, arc and notch geometry carry meaning.
struct FaceStyle {
    QColor body = theme::knob::body;
    QColor well = theme::knob::well;
    QColor notch = theme::knob::notch;
    QColor amber = theme::accent;
    QColor indicator = theme::textPrimary;
    qreal bodyGap = 3;          // between the track's inner edge and the body
    qreal bodyShadowBlur = 4;
    qreal bodyShadowDepth = 2.5;
    qreal bodyShadingStrength = 0.16;
    qreal indicatorLength = 0.32; // of the body radius
    qreal indicatorWidth = 2;
    qreal noiseOpacity = 0.55;
};
const FaceStyle kStyle;

// Fixed for every knob; part of the cache key so a change of them can never reuse an old image.
const QString kLightAndNotchKey = QStringLiteral("L%1,%2;N%3,%4")
                                      .arg(LightingSettings::lightDir2D().x(), 0, 'f', 3)
                                      .arg(LightingSettings::lightDir2D().y(), 0, 'f', 3)
                                      .arg(KnobPainter::kNotchHalfWidthRadians)
                                      .arg(KnobPainter::kNotchReachPx);

// Maps a 0..1 position to a whole step count out of kPositionSteps (240): 0.5 gives 120, and
// 0.3021 gives 72.504, which rounds to 73. Keys and drawing both use it, so positions within half
// a step share one image.
double stepped(double position) { return std::round(position * KnobPainter::kPositionSteps); }

struct Geometry {
    QPointF centre;
    qreal radius; // outer edge of the track
};

// Centres the face in size and sets the track's outer radius to half the shorter side less
// kFaceInsetPx: a 60x60 face gets radius 30 - 6 = 24.
Geometry geometryOf(QSizeF size)
{
    return {QPointF(size.width() / 2, size.height() / 2),
            std::min(size.width(), size.height()) / 2 - KnobPainter::kFaceInsetPx};
}

// Point at distance radius from centre along a screen angle; since y grows downward, a growing
// angle turns clockwise on screen.
QPointF polar(QPointF centre, qreal radius, double angle)
{
    return centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
}

// An arc of the ring's centre line between two screen angles (either order).
QPainterPath ringArc(const Geometry &g, double from, double to)
{
    // Centre line of the track, half its width inside the outer edge: for radius 24 and width 8, r
    // = 20.
    const qreal r = g.radius - KnobPainter::kTrackWidthPx / 2;
    const QRectF box(g.centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
    constexpr double toDegrees = 180 / std::numbers::pi;
    QPainterPath path;
    // Qt's arc angles grow counter-clockwise; screen angles here grow clockwise.
    path.arcMoveTo(box, -from * toDegrees);
    // arcMoveTo places the start without a line from the path's origin; arcTo then sweeps the
    // signed difference, so from > to simply sweeps the other way.
    path.arcTo(box, -from * toDegrees, -(to - from) * toDegrees);
    return path;
}

void overlayNoise(QPainter &p, const QPainterPath &area, qreal opacity)
{
    // The grain texture may not exist yet; until it does, the overlay is skipped and the area
    // keeps its plain fill.
    const QImage &noise = KnobNoise::instance().texture();
    if (noise.isNull())
        return;
    // save/restore keep the Overlay composition mode and the opacity from leaking into later
    // drawing on p.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Overlay);
    p.setOpacity(opacity);
    // A texture brush tiles the noise image over the path; Overlay mode lightens light areas and
    // darkens dark ones instead of laying flat grey over them.
    p.fillPath(area, QBrush(noise));
    p.restore();
}

// Everything of the face that does not move with the value: shadow, well, notches, body.
QImage renderStatic(QSizeF size, const QList<double> &notches, bool noise, qreal ratio)
{
    const Geometry g = geometryOf(size);
    // Device pixels are the logical size times ratio, rounded up, so 60x60 at ratio 1.5 makes
    // 90x90; setDevicePixelRatio lets the painting below stay in logical units.
    QImage image(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // Too small for a track inside the inset: the layer stays fully transparent, and render()
    // stops at the same test.
    if (g.radius <= KnobPainter::kTrackWidthPx)
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF light = LightingSettings::lightDir2D();

    QPainterPath disc;
    disc.addEllipse(g.centre, g.radius, g.radius);
    QPointF shadowOrigin;
    // The shadow is the disc shifted away from the light by bodyShadowDepth and blurred;
    // shadowOrigin receives where the returned image must be placed.
    const QImage shadow = soft_shadow::render(disc.translated(-light * kStyle.bodyShadowDepth),
                                              theme::withAlpha(Qt::black, 110), kStyle.bodyShadowBlur, ratio, &shadowOrigin);
    p.drawImage(shadowOrigin, shadow);

    // The track: a dark well shaded darker on the side away from the light.
    QLinearGradient wellShade(g.centre - light * g.radius, g.centre + light * g.radius);
    wellShade.setColorAt(0, mixColor(kStyle.well, Qt::black, 0.35));
    wellShade.setColorAt(1, mixColor(kStyle.well, Qt::white, 0.06));
    // The whole disc is filled as the well; the body drawn later covers its middle, leaving only
    // the ring visible.
    p.fillPath(disc, wellShade);

    // Each notch is a wedge 2 x kNotchHalfWidthRadians wide around its track angle, running from
    // the track's inner edge to kNotchReachPx beyond its outer edge, so it sticks out past the
    // ring.
    for (double position : notches) {
        const double angle = KnobPainter::trackAngle(position);
        const qreal inner = g.radius - KnobPainter::kTrackWidthPx;
        const qreal outer = g.radius + KnobPainter::kNotchReachPx;
        const double half = KnobPainter::kNotchHalfWidthRadians;
        QPainterPath wedge;
        wedge.moveTo(polar(g.centre, inner, angle - half));
        wedge.lineTo(polar(g.centre, outer, angle - half));
        wedge.lineTo(polar(g.centre, outer, angle + half));
        wedge.lineTo(polar(g.centre, inner, angle + half));
        wedge.closeSubpath();
        // Shaded along the light direction over the notch's full reach, darker on the far side
        // like the well.
        QLinearGradient notchShade(g.centre - light * outer, g.centre + light * outer);
        notchShade.setColorAt(0, mixColor(kStyle.notch, Qt::black, 0.3));
        notchShade.setColorAt(1, mixColor(kStyle.notch, Qt::white, 0.2));
        p.fillPath(wedge, notchShade);
    }

    // The body sits inside the track with bodyGap to spare: radius 24 gives 24 - 8 - 3 = 13.
    const qreal bodyRadius = g.radius - KnobPainter::kTrackWidthPx - kStyle.bodyGap;
    QPainterPath body;
    body.addEllipse(g.centre, bodyRadius, bodyRadius);
    const qreal s = kStyle.bodyShadingStrength;
    // The gradient centre sits 0.9 body radii toward the light with radius 2.1 body radii, so the
    // far edge lies at 1.9/2.1 ≈ 0.9 of the gradient and never quite reaches the darkest stop.
    QRadialGradient bodyShade(g.centre + light * bodyRadius * 0.9, bodyRadius * 2.1);
    bodyShade.setColorAt(0, mixColor(kStyle.body, Qt::white, s));
    bodyShade.setColorAt(0.6, kStyle.body);
    bodyShade.setColorAt(1, mixColor(kStyle.body, Qt::black, s * 2));
    p.fillPath(body, bodyShade);
    if (noise)
        overlayNoise(p, body, kStyle.noiseOpacity);
    // Rim: lit on the light's side, shaded on the other.
    QLinearGradient rim(g.centre + light * bodyRadius, g.centre - light * bodyRadius);
    rim.setColorAt(0, theme::withAlpha(Qt::white, 40));
    rim.setColorAt(0.5, theme::withAlpha(Qt::white, 0));
    rim.setColorAt(1, theme::withAlpha(Qt::black, 70));
    p.setPen(QPen(QBrush(rim), 1));
    p.setBrush(Qt::NoBrush);
    // The 1px rim is drawn half a pixel inside the body's edge, so the whole stroke lies on the
    // body and not over the gap.
    p.drawEllipse(g.centre, bodyRadius - 0.5, bodyRadius - 0.5);
    return image;
}

// Shared by every knob: images holds whole faces under cacheKey, order remembers their insertion
// for eviction, and layers holds the value-free part.
struct Cache {
    QHash<QString, QImage> images;
    std::deque<QString> order; // insertion order; hits do not refresh
    // The static layers, keyed without the value: few distinct ones per page.
    QHash<QString, QImage> layers;
};

Cache &cache()
{
    // Function-local static, built on first use and shared by every caller in the process.
    static Cache c;
    return c;
}

constexpr int kMaxStaticLayers = 64;

QImage staticLayer(QSizeF size, const QList<double> &notches, bool noise, qreal ratio)
{
    // Keys on the already-rounded size, the grain flag, ratio and each notch position (already
    // stepped by render); there is no value in it, so every value of one knob shares a layer.
    QString key = QStringLiteral("%1x%2|%3|%4|").arg(size.width()).arg(size.height()).arg(noise).arg(ratio);
    for (double n : notches)
        key += QString::number(n) + QLatin1Char(',');
    Cache &c = cache();
    auto it = c.layers.constFind(key);
    if (it != c.layers.cend())
        return *it;
    // A full table of kMaxStaticLayers (64) is emptied wholesale, not entry by entry; the new
    // layer then becomes its first entry.
    if (c.layers.size() >= kMaxStaticLayers)
        c.layers.clear();
    QImage layer = renderStatic(size, notches, noise, ratio);
    c.layers.insert(key, layer);
    return layer;
}

} // namespace

// Position 0 sits at 135 degrees (lower left) and 1 at 135 + 270 = 405 degrees (lower right),
// clockwise through the top; 0.5 gives 270 degrees, straight up. Positions outside 0..1 are not
// clamped.
double KnobPainter::trackAngle(double position)
{
    constexpr double toRadians = std::numbers::pi / 180;
    return (kTrackStartDegrees + kTrackSweepDegrees * position) * toRadians;
}

QList<double> KnobPainter::visibleNotches(const QList<double> &positions)
{
    QList<double> visible;
    for (double p : positions) {
        // Positions within 0.001 of either end, or outside 0..1, are dropped: 0.0005 and 1 give
        // nothing, while 0.5 is kept.
        if (p > 0.001 && p < 0.999)
            visible.append(p);
    }
    return visible;
}

// Each part of the picture enters the key in the form render draws it: whole-pixel size, stepped
// value, zero and notches, plus the fixed light and notch settings and ratio. A unipolar face
// writes -1 for zero, so its zeroPosition never splits the cache.
QString KnobPainter::cacheKey(const KnobAppearance &a, qreal ratio)
{
    QStringList notches;
    for (double p : visibleNotches(a.notchPositions))
        notches << QString::number(stepped(p));
    return QStringLiteral("%1x%2|v%3|b%4|z%5|n%6|%7|t%8|r%9")
        .arg(qRound(a.size.width()))
        .arg(qRound(a.size.height()))
        .arg(stepped(a.valuePosition))
        .arg(a.bipolar ? 1 : 0)
        .arg(a.bipolar ? stepped(a.zeroPosition) : -1)
        .arg(notches.join(QLatin1Char(',')))
        .arg(kLightAndNotchKey)
        .arg(a.noise ? 1 : 0)
        .arg(ratio);
}

QImage KnobPainter::render(const KnobAppearance &a, qreal ratio)
{
    // Drawn from the same rounded inputs as the key, so one key always means one picture.
    const QSizeF size(qRound(a.size.width()), qRound(a.size.height()));
    QList<double> notches;
    for (double p : visibleNotches(a.notchPositions))
        notches << stepped(p) / kPositionSteps;
    // Grain is drawn only once the texture is ready; a face that asks for grain before then
    // renders plain.
    const bool noise = a.noise && KnobNoise::instance().isReady();
    // The cached layer and the returned QImage share pixel data, so it is copied before painting
    // to leave the stored layer untouched.
    QImage image = staticLayer(size, notches, noise, ratio).copy();
    image.setDevicePixelRatio(ratio);
    const Geometry g = geometryOf(size);
    if (g.radius <= kTrackWidthPx)
        return image;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The value goes through the same stepping as the key; for example, 0.3021 becomes 73/240.
    const double value = trackAngle(stepped(a.valuePosition) / kPositionSteps);
    // A bipolar arc starts at zero's angle and may run either way; a unipolar one starts at the
    // track's beginning.
    double from = a.bipolar ? trackAngle(stepped(a.zeroPosition) / kPositionSteps) : trackAngle(0);
    double to = value;
    // An arc shorter than kMinArcRadians (0.1 rad, about 5.7 degrees) is widened to that length,
    // centred on the value, so a value at zero or at the start still shows a sliver of amber.
    if (std::abs(to - from) < kMinArcRadians) {
        from = value - kMinArcRadians / 2;
        to = value + kMinArcRadians / 2;
    }
    const QPainterPath arc = ringArc(g, from, to);
    // The centre-line arc is stroked into a filled band of the track's width with flat ends, so
    // the band ends exactly at its angles and can take a gradient and the grain.
    QPainterPathStroker stroker;
    stroker.setWidth(kTrackWidthPx);
    stroker.setCapStyle(Qt::FlatCap);
    const QPainterPath band = stroker.createStroke(arc);
    const QPointF light = LightingSettings::lightDir2D();
    QLinearGradient amberShade(g.centre - light * g.radius, g.centre + light * g.radius);
    amberShade.setColorAt(0, mixColor(kStyle.amber, Qt::black, 0.12));
    amberShade.setColorAt(1, mixColor(kStyle.amber, Qt::white, 0.12));
    p.fillPath(band, amberShade);
    if (noise)
        overlayNoise(p, band, kStyle.noiseOpacity);

    // The pointer on the body, so the value reads at a glance even without the ring.
    const qreal bodyRadius = g.radius - kTrackWidthPx - kStyle.bodyGap;
    p.setPen(QPen(kStyle.indicator, kStyle.indicatorWidth, Qt::SolidLine, Qt::RoundCap));
    // The pointer runs inward from 3px inside the body's edge over indicatorLength of the radius:
    // with a body radius of 13, from 10 to about 5.84.
    p.drawLine(polar(g.centre, bodyRadius - 3, value),
               polar(g.centre, bodyRadius * (1 - kStyle.indicatorLength) - 3, value));
    return image;
}

// A hit returns the stored image. A miss renders, stores and appends the key; once this pushes the
// count past kMaxCachedImages (400), the first-inserted key is dropped whether or not it was used
// recently.
QImage KnobPainter::image(const KnobAppearance &a, qreal ratio)
{
    Cache &c = cache();
    const QString key = cacheKey(a, ratio);
    auto it = c.images.constFind(key);
    if (it != c.images.cend())
        return *it;
    QImage made = render(a, ratio);
    c.images.insert(key, made);
    c.order.push_back(key);
    if (c.images.size() > kMaxCachedImages) {
        c.images.remove(c.order.front());
        c.order.pop_front();
    }
    return made;
}

qreal KnobPainter::pixelRatioOf(const QPainter &painter)
{
    // Prefers the engine's device, then the painter's own device, then 1.0 when the painter has
    // neither.
    if (const QPaintEngine *engine = painter.paintEngine(); engine && engine->paintDevice())
        return engine->paintDevice()->devicePixelRatioF();
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

void KnobPainter::paint(QPainter &painter, const QRectF &target, const KnobAppearance &a)
{
    const qreal ratio = pixelRatioOf(painter);
    const QImage face = image(a, ratio);
    // Drawn at its logical size from the target's top-left; the target's size does not scale the
    // image.
    painter.drawImage(QRectF(target.topLeft(), face.deviceIndependentSize()), face);
}

int KnobPainter::cacheSize() { return int(cache().images.size()); }

bool KnobPainter::isCached(const KnobAppearance &a, qreal ratio) { return cache().images.contains(cacheKey(a, ratio)); }

// Faces, their order and layers are dropped together, so order never names a key that images
// lacks.
void KnobPainter::clearCache()
{
    cache().images.clear();
    cache().order.clear();
    cache().layers.clear();
}

/*
 * Defines the mark as three paths in a 100×60 design space and paints it at a phase t. progressAt
 * maps t to drawing progress q. mainFraction and branchFraction split q, so the main stroke draws
 * first and both branches then grow together. partial trims each path by length. paint always
 * draws the panel and engraved groove, then the drawn part as a blurred glow under the accent
 * stroke, faded by opacityAt.
 */
#include "dv_mark_painter.h"

#include "controls/surfaces/alpha_blur.h"
#include "controls/surfaces/surface_paint.h"
#include "controls/theme_palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

struct MarkLook {
    QRectF panel{3, 3, 94, 54};
    qreal panelRadius = 12;
    QColor panelColor = theme::controlFace;
    qreal panelStrength = 0.06;
    QColor grooveDark = theme::withAlpha(Qt::black, 120);
    QColor grooveLight = theme::withAlpha(Qt::white, 18);
    qreal grooveWidth = 6.5;
    qreal glowAlpha = 0.45;
    qreal glowBlur = 3.5; // design units
    qreal drawnUntil = 0.8;
    int partialSamples = 64;
};
const MarkLook kLook;

} // namespace

qreal DvMarkPainter::mainFraction(qreal q)
{
    // q 0.33 draws half the main stroke; from q 0.66 on it is complete.
    return std::clamp(q / kMainShare, 0.0, 1.0);
}

qreal DvMarkPainter::branchFraction(qreal q)
{
    // q 0.83 gives 0.17 / 0.34 = 0.5 of each branch.
    return std::clamp((q - kMainShare) / (1 - kMainShare), 0.0, 1.0);
}

qreal DvMarkPainter::progressAt(qreal t)
{
    return t <= kLook.drawnUntil ? std::clamp(t / kLook.drawnUntil, 0.0, 1.0) : 1.0;
}

qreal DvMarkPainter::opacityAt(qreal t)
{
    if (t <= kLook.drawnUntil)
        return 1;
    // t 0.9 gives 1 - 0.1 / 0.2 = 0.5, and t 1 gives 0.
    return std::clamp(1 - (t - kLook.drawnUntil) / (1 - kLook.drawnUntil), 0.0, 1.0);
}

QPainterPath DvMarkPainter::mainStroke()
{
    // A signal entering from the left, dipping once like a sync pulse, and running to the fork.
    QPainterPath p;
    p.moveTo(14, 30);
    p.lineTo(26, 30);
    p.cubicTo(30, 30, 30, 40, 34, 40);
    p.lineTo(38, 40);
    p.cubicTo(42, 40, 42, 30, 46, 30);
    p.lineTo(60, 30);
    return p;
}

QPainterPath DvMarkPainter::upperBranch()
{
    QPainterPath p;
    p.moveTo(60, 30);
    p.cubicTo(68, 30, 72, 16, 86, 16);
    return p;
}

QPainterPath DvMarkPainter::lowerBranch()
{
    QPainterPath p;
    p.moveTo(60, 30);
    p.cubicTo(68, 30, 72, 44, 86, 44);
    return p;
}

QPainterPath DvMarkPainter::partial(const QPainterPath &path, qreal fraction)
{
    QPainterPath out;
    // The ends return the empty path or the whole path without sampling.
    if (fraction <= 0)
        return out;
    if (fraction >= 1)
        return path;
    const qreal length = path.length();
    const int n = kLook.partialSamples;
    out.moveTo(path.pointAtPercent(0));
    // Takes n points spaced evenly by length along the first fraction and joins them with lines.
    // percentAtLength turns each length into the percent that pointAtPercent expects.
    for (int i = 1; i <= n; ++i)
        out.lineTo(path.pointAtPercent(path.percentAtLength(length * fraction * i / n)));
    return out;
}

void DvMarkPainter::paint(QPainter &painter, const QRectF &target, qreal t)
{
    // Only the width sets the scale and the height follows, so the mark is never stretched.
    const qreal scale = target.width() / kDesignWidth;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(scale, scale);

    surface_paint::paintFace(painter, kLook.panel, kLook.panelRadius, kLook.panelColor, kLook.panelStrength, {});
    surface_paint::paintRim(painter, kLook.panel, kLook.panelRadius, false);
    QPainterPath groove = mainStroke();
    groove.addPath(upperBranch());
    groove.addPath(lowerBranch());
    // Engraved: a dark channel with a faint lit lip on the side away from the light's shadow.
    painter.strokePath(groove.translated(0, 0.6), QPen(kLook.grooveLight, kLook.grooveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(groove, QPen(kLook.grooveDark, kLook.grooveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    const qreal q = progressAt(t);
    QPainterPath drawn = partial(mainStroke(), mainFraction(q));
    const qreal branch = branchFraction(q);
    if (branch > 0) {
        drawn.addPath(partial(upperBranch(), branch));
        drawn.addPath(partial(lowerBranch(), branch));
    }
    // Multiplying keeps any opacity the caller already set.
    painter.setOpacity(painter.opacity() * opacityAt(t));
    if (!drawn.isEmpty()) {
        // The glow: the wide stroke rasterised at the target's resolution and blurred there.
        const qreal ratio = surface_paint::devicePixelRatio(painter) * scale;
        const QSizeF design(kDesignWidth, kDesignHeight);
        QImage mask(QSize(qCeil(design.width() * ratio), qCeil(design.height() * ratio)), QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter m(&mask);
            m.setRenderHint(QPainter::Antialiasing);
            m.scale(ratio, ratio);
            m.strokePath(drawn, QPen(Qt::black, kGlowWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        // The blur amount is given in design units and is converted to mask pixels here.
        blurAlphaMask(mask, kLook.glowBlur / 2 * ratio);
        QColor glow = theme::accent;
        glow.setAlphaF(float(kLook.glowAlpha));
        QImage glowImage = colorizeMask(mask, glow);
        // With this ratio, drawing at (0, 0) in the scaled painter makes the image span exactly
        // the design space.
        glowImage.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(0, 0), glowImage);
        painter.strokePath(drawn, QPen(theme::accent, kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.restore();
}

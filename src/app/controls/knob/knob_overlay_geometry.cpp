/*
 * Computes where the overlay's pieces go in window coordinates, from the control's rectangle, the
 * face diameter and the window size. compute() fills the struct once. balloon() and
 * interactiveBounds() then derive the backdrop shape and the pointer area from the stored
 * rectangles.
 */
#include "knob_overlay_geometry.h"

#include <algorithm>

namespace {

// Like std::clamp, but a window too small for the range yields the low bound instead of undefined behaviour.
qreal clampLow(qreal v, qreal lo, qreal hi) { return std::max(lo, std::min(v, hi)); }

} // namespace

KnobOverlayGeometry KnobOverlayGeometry::compute(QRectF control, qreal faceSize, QSizeF window, bool hasAddress)
{
    KnobOverlayGeometry g;
    g.control = control;
    const qreal centreX = control.left() + control.width() / 2;
    // The face sits at the top of the control, centred across it, so its centre is half a face
    // below the control's top.
    g.knobCentre = QPointF(centreX, control.top() + faceSize / 2);
    g.knobRadius = faceSize / 2;

    // Example: in a 300 px wide window the high bound is 300 - 400 - 8 = -108, which is below 8,
    // so the bar starts at x = 8 and runs past the right edge.
    const qreal left = clampLow(centreX - kBarWidth / 2, kWindowMargin, window.width() - kBarWidth - kWindowMargin);
    qreal top = control.bottom() + kBarGap;
    // The bar goes below when it fits under the control, and above otherwise.
    g.barBelow = top + kBarHeight <= window.height();
    if (!g.barBelow)
        top = control.top() - kBarGap - kBarHeight;
    // The clamp runs after the side is chosen, so in a short window it can move the bar over the
    // control.
    top = clampLow(top, kWindowMargin, window.height() - kBarHeight - kWindowMargin);
    g.bar = QRectF(left, top, kBarWidth, kBarHeight);

    if (hasAddress) {
        // Below the bar, the strip starts at top + 52 and overlaps the bar's last 8 px. Above it,
        // the strip starts at top - 16 and overlaps the bar's first 8 px.
        const qreal stripTop = g.barBelow ? top + kStripBelowOffset : top - kStripAboveOffset;
        g.strip = QRectF(left, stripTop, kBarWidth, kStripHeight);
    }
    return g;
}

QPainterPath KnobOverlayGeometry::balloon() const
{
    QPainterPath circle;
    const qreal r = knobRadius + kCircleGrow;
    circle.addEllipse(knobCentre, r, r);
    QPainterPath grown;
    grown.addRoundedRect(bar.adjusted(-kBarGrow, -kBarGrow, kBarGrow, kBarGrow), kBarGrow, kBarGrow);
    // simplified() drops the inner edges, so the outline is drawn as one shape.
    return circle.united(grown).simplified();
}

QRectF KnobOverlayGeometry::interactiveBounds() const
{
    QRectF bounds = control.united(bar);
    // The strip is empty for a knob without an address, so it adds nothing then.
    if (!strip.isEmpty())
        bounds = bounds.united(strip);
    return bounds;
}

/*
 * setFraction clamps the target and animates the shown value toward it. Each animation step
 * updates _shown and repaints. paintEvent draws the inset well, then a rounded fill scaled by
 * _shown. fraction() reports the new target at once, while shownFraction() lags behind it for up
 * to the animation's length.
 */
#include "styled_progress_bar.h"

#include "controls/surfaces/surface_paint.h"
#include "controls/theme_palette.h"

#include <QPainter>

namespace {
} // namespace

StyledProgressBar::StyledProgressBar(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _animation.setDuration(kAnimationMs);
    _animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _shown = value.toDouble();
        update();
    });
}

void StyledProgressBar::setFraction(double fraction)
{
    const double target = std::clamp(fraction, 0.0, 1.0);
    // Returning early on an unchanged target means a stream of equal progress updates does not
    // restart the easing.
    if (target == _target)
        return;
    _target = target;
    _animation.stop();
    // Starting from _shown rather than the old target lets a value that arrives mid-animation
    // continue smoothly from where the bar is drawn.
    _animation.setStartValue(_shown);
    _animation.setEndValue(target);
    _animation.start();
}

void StyledProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF well = rect();
    const qreal radius = well.height() / 2;
    surface_paint::paintFace(p, well, radius, theme::trackWell, 0.02, {});
    surface_paint::paintInsetShadows(p, well, radius, 2);
    if (_shown > 0) {
        // The fill is never narrower than its height, so a tiny fraction still draws a round dot.
        // For example, a 200 px bar at 0.01 gives max(10, 1.98) = 10 px.
        const QRectF fill(well.left() + 1, well.top() + 1, std::max(well.height() - 2, (well.width() - 2) * _shown),
                          well.height() - 2);
        p.setPen(Qt::NoPen);
        p.setBrush(theme::accentVivid);
        p.drawRoundedRect(fill, fill.height() / 2, fill.height() / 2);
    }
}

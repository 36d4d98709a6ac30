/*
 * Paints a square checkbox lamp and does nothing else: mouse events pass through it, and its owner
 * drives it through the three setters. Each setter returns early when the value is unchanged and
 * otherwise schedules a repaint. When off, the face comes from the shared surface helpers and is
 * lit using the rect the global rect tracker reports. When on, two radial gradients fill the
 * rounded shape to make a glow and a highlight. Any change to the lighting settings also repaints
 * it.
 */
#include "neumorphic_checkbox.h"

#include "controls/lighting_settings.h"
#include "controls/surfaces/global_rect_tracking.h"
#include "controls/surfaces/surface_paint.h"
#include "controls/theme_palette.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

// Colours and proportions for both states. radiusFraction scales the corner radius with the lamp,
// so a 20 px lamp gets 4.4 px corners.
struct LampLook {
    QColor off = theme::cardFace;
    QColor offHovered = theme::lampOffHovered;
    QColor lit = theme::lit;
    QColor litEdge = theme::litEdge;
    qreal radiusFraction = 0.22;
    qreal insetDepth = 2;
    qreal offStrength = 0.06;
    qreal disabledOpacity = 0.4;
};
const LampLook kLook;

} // namespace

NeumorphicCheckbox::NeumorphicCheckbox(qreal size, QWidget *parent)
    : QWidget(parent), _size(size), _tracking(new GlobalRectTracking(this))
{
    setFixedSize(qCeil(size), qCeil(size));
    // Presses fall through to the control underneath, which owns the value and calls setHovered
    // and setChecked.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The off face depends on the lighting, so any lighting change must repaint it.
    connect(&LightingSettings::instance(), &LightingSettings::changed, this, qOverload<>(&QWidget::update));
}

void NeumorphicCheckbox::setChecked(bool checked)
{
    if (checked == _checked)
        return;
    _checked = checked;
    // Asks the tracker for a fresh global rect, which the off face passes to paintFace to place
    // its lighting.
    _tracking->requestMeasure();
    update();
}

void NeumorphicCheckbox::setHovered(bool hovered)
{
    if (hovered == _hovered)
        return;
    _hovered = hovered;
    update();
}

void NeumorphicCheckbox::setDisabledLook(bool disabled)
{
    if (disabled == _disabled)
        return;
    _disabled = disabled;
    update();
}

void NeumorphicCheckbox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity is set before anything is drawn, so it dims every layer in both states.
    if (_disabled)
        painter.setOpacity(kLook.disabledOpacity);
    const QRectF face(0, 0, _size, _size);
    const qreal radius = _size * kLook.radiusFraction;
    const QPainterPath shape = surface_paint::roundedPath(face, radius);
    if (!_checked) {
        surface_paint::paintFace(painter, face, radius, _hovered ? kLook.offHovered : kLook.off, kLook.offStrength,
                                 _tracking->globalRect());
        surface_paint::paintInsetShadows(painter, face, radius, kLook.insetDepth);
        surface_paint::paintNoise(painter, shape);
        surface_paint::paintRim(painter, face, radius, true);
        return;
    }
    // Lit: a glow brightest a little off centre towards the viewer's eye, a soft edge and a highlight.
    QRadialGradient glow(face.center() - QPointF(0, _size * 0.12), _size * 0.75);
    // Hovering brightens the centre of the glow by 12 % instead of 6 %.
    glow.setColorAt(0, kLook.lit.lighter(_hovered ? 112 : 106));
    glow.setColorAt(0.6, kLook.lit);
    glow.setColorAt(1, kLook.litEdge);
    painter.fillPath(shape, glow);
    surface_paint::paintNoise(painter, shape);
    // For a 20 px lamp the highlight is centred 5.6 px below the top with a 6.4 px radius. It
    // fades from white at alpha 170 to fully transparent.
    QRadialGradient highlight(QPointF(face.center().x(), face.top() + _size * 0.28), _size * 0.32);
    highlight.setColorAt(0, theme::withAlpha(Qt::white, 170));
    highlight.setColorAt(1, theme::withAlpha(Qt::white, 0));
    painter.fillPath(shape, highlight);
    // The rim is drawn last so it lies over the glow, the noise and the highlight.
    surface_paint::paintRim(painter, face, radius, false);
}

/*
 * Implements a lit panel that holds a GlobalRectTracking for its window position and repaints
 * whenever the light changes. When raised and parented, it owns a SurfaceShadow shaped from its
 * radius and depth. Setters ignore equal values; real changes reshape the shadow, re-measure and
 * repaint through _inputsChanged.
 */
#include "neumorphic_surface.h"

#include "controls/lighting_settings.h"
#include "global_rect_tracking.h"
#include "surface_paint.h"
#include "surface_shadow.h"

#include <QEvent>
#include <QPainter>

NeumorphicSurface::NeumorphicSurface(Relief relief, qreal depth, qreal radius, QColor color, QMargins padding,
                                     QWidget *parent)
    : QWidget(parent), _relief(relief), _depth(depth), _radius(radius), _color(color),
      _tracking(new GlobalRectTracking(this))
{
    setContentsMargins(padding);
    connect(&LightingSettings::instance(), &LightingSettings::changed, this, qOverload<>(&QWidget::update));
    // A shadow needs a parent, so a surface built without one gets its shadow in event() when it
    // is first reparented.
    if (parent && relief == Relief::raised) {
        _shadow = new SurfaceShadow(this);
        _shadow->setShape(_radius, _depth);
    }
}

NeumorphicSurface::~NeumorphicSurface()
{
    // If the shadow is already gone, the QPointer yields null and the delete does nothing.
    delete _shadow.data();
}

void NeumorphicSurface::setColor(QColor color)
{
    if (color == _color)
        return;
    _color = color;
    _inputsChanged();
}

void NeumorphicSurface::setCornerRadius(qreal radius)
{
    if (radius == _radius)
        return;
    _radius = radius;
    _inputsChanged();
}

void NeumorphicSurface::setDepth(qreal depth)
{
    if (depth == _depth)
        return;
    _depth = depth;
    _inputsChanged();
}

void NeumorphicSurface::setFaceStrength(qreal strength)
{
    if (strength == _strength)
        return;
    _strength = strength;
    _inputsChanged();
}

QRectF NeumorphicSurface::globalRect() const
{
    return _tracking->globalRect();
}

void NeumorphicSurface::_inputsChanged()
{
    if (_shadow)
        _shadow->setShape(_radius, _depth);
    _tracking->requestMeasure();
    update();
}

bool NeumorphicSurface::event(QEvent *event)
{
    // Insets never get a shadow. For raised surfaces, the first parent creates one and later
    // parent changes call followParent on it.
    if (event->type() == QEvent::ParentChange && _relief == Relief::raised) {
        if (!_shadow && parentWidget()) {
            _shadow = new SurfaceShadow(this);
            _shadow->setShape(_radius, _depth);
        } else if (_shadow) {
            _shadow->followParent();
        }
    }
    return QWidget::event(event);
}

void NeumorphicSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = rect();
    const bool inset = _relief == Relief::inset;
    // The face is painted first, then inset shadows over it, then the rim on top of both.
    surface_paint::paintFace(painter, face, _radius, _color, _strength, _tracking->globalRect());
    if (inset)
        surface_paint::paintInsetShadows(painter, face, _radius, _depth);
    surface_paint::paintRim(painter, face, _radius, inset);
}

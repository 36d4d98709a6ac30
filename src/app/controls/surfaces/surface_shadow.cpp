/*
 * Keeps a shadow widget as a sibling of its caster. It watches the caster through an event filter
 * and the lighting through its changed signal. On each change, _follow resizes it to the caster's
 * geometry grown by the shadow reach and stacks it just under the caster. paintEvent places the
 * caster's rect in its own coordinates and draws the raised shadows there. A depth of 0 both hides
 * it and skips painting.
 */
#include "surface_shadow.h"

#include "controls/lighting_settings.h"
#include "surface_paint.h"

#include <QEvent>
#include <QPainter>

SurfaceShadow::SurfaceShadow(QWidget *caster) : QWidget(caster->parentWidget()), _caster(caster)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    caster->installEventFilter(this);
    connect(&LightingSettings::instance(), &LightingSettings::changed, this, [this] {
        _follow();
        update();
    });
    _follow();
}

void SurfaceShadow::setShape(qreal cornerRadius, qreal depth)
{
    // An unchanged shape skips the relayout and the repaint.
    if (cornerRadius == _radius && depth == _depth)
        return;
    _radius = cornerRadius;
    _depth = depth;
    _follow();
    update();
}

void SurfaceShadow::followParent()
{
    if (!_caster)
        return;
    // The shadow must share the caster's parent to stack under it; otherwise _follow hides it.
    if (parentWidget() != _caster->parentWidget())
        setParent(_caster->parentWidget());
    _follow();
}

QRect SurfaceShadow::coveredRect() const
{
    if (!_caster)
        return {};
    const int e = int(surface_paint::raisedShadowExtent(_depth));
    return _caster->geometry().adjusted(-e, -e, e, e);
}

void SurfaceShadow::paintEvent(QPaintEvent *)
{
    if (!_caster || _depth <= 0)
        return;
    QPainter painter(this);
    const QRect caster = _caster->geometry();
    // The caster's geometry is in the shared parent's coordinates. Subtracting this widget's
    // position puts the caster at (e, e) inside the grown rect.
    const QRectF rect(QPointF(caster.topLeft() - geometry().topLeft()), QSizeF(caster.size()));
    surface_paint::paintRaisedShadows(painter, rect, _radius, _depth);
}

bool SurfaceShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _caster) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            _follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SurfaceShadow::_follow()
{
    if (!_caster || !parentWidget() || parentWidget() != _caster->parentWidget()) {
        hide();
        return;
    }
    // This runs for each move, resize, show, hide and z-order change of the caster, so the shadow
    // keeps its place under it.
    setGeometry(coveredRect());
    stackUnder(_caster);
    // Mirrors only an explicit hide of the caster: when the whole parent hides both go together.
    setVisible(!_caster->isHidden() && _depth > 0);
}

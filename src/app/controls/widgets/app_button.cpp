/*
 * Paints a push button as a lit surface and runs its action on a left click released inside it.
 * Every state setter goes through _refresh, which updates the cursor, the size policy and the
 * shadow's shape, then relayouts and repaints. Face colour, text colour and depth are picked from
 * the selected, active and hovered states in a fixed precedence. A press animates a shrink of the
 * whole painting about the centre. The cast shadow lives in a SurfaceShadow sibling, created once
 * the button has a parent and deleted with the button.
 */
#include "app_button.h"

#include "controls/grid_tokens.h"
#include "controls/lighting_settings.h"
#include "controls/surfaces/global_rect_tracking.h"
#include "controls/surfaces/surface_paint.h"
#include "controls/surfaces/surface_shadow.h"
#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Colours for each state, outer shadow depths (disabled 2, normal 4, hovered 6), the inset depth,
// the share of accent in a selected face, the luminance above which selected text turns dark, and
// the face gradient strength.
struct ButtonLook {
    QColor disabledFace = theme::button::disabledFace;
    QColor disabledText = theme::textDisabled;
    QColor face = theme::button::face;
    QColor hoveredFace = theme::button::hoveredFace;
    QColor text = theme::textPrimary;
    QColor selectedBase = theme::button::selectedBase;
    QColor selectedPlain = theme::button::selectedPlain;
    QColor neutralAccent = theme::neutralMark;
    QColor darkText = theme::textOnLight;
    QColor lightText = theme::textOnDark;
    qreal disabledDepth = 2;
    qreal depth = 4;
    qreal hoveredDepth = 6;
    qreal insetDepth = 3;
    qreal accentMix = 0.32;
    qreal darkTextAbove = 0.55;
    qreal faceStrength = 0.035;
};
const ButtonLook kLook;

// Relative luminance as in WCAG: channels linearised from sRGB.
qreal luminance(QColor c)
{
    // For example, the neutral mark 0x8A8A92 comes to about 0.26, and the accent 0xF0B830 to about
    // 0.53. Both are below 0.55, so selected buttons with either colour keep light text.
    auto linear = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

AppButton::AppButton(QWidget *parent) : QWidget(parent), _tracking(new GlobalRectTracking(this))
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    _press.setDuration(kPressMs);
    _press.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_press, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _scale = v.toReal();
        update();
    });
    connect(&LightingSettings::instance(), &LightingSettings::changed, this, qOverload<>(&QWidget::update));
    // A parentless button gets its shadow later, in the ParentChange case of event(), because the
    // shadow must live in the caster's parent.
    if (parent)
        _shadow = new SurfaceShadow(this);
    _refresh();
}

AppButton::~AppButton()
{
    // The parent owns the shadow as a sibling, so the button deletes it itself. If the shadow is
    // already gone, the QPointer yields null and deleting null does nothing.
    delete _shadow.data();
}

void AppButton::setAction(std::function<void()> action)
{
    _action = std::move(action);
    // Clearing the action also drops any press in progress.
    if (!_action)
        _setPressed(false);
    _refresh();
}

void AppButton::setLabel(const QString &label)
{
    _label = label;
    _refresh();
}

void AppButton::setIcon(const QIcon &icon)
{
    _icon = icon;
    _refresh();
}

void AppButton::setSelected(bool selected)
{
    _selected = selected;
    _refresh();
}

void AppButton::setAccent(std::optional<QColor> accent)
{
    _accent = accent;
    _refresh();
}

void AppButton::setCompact(bool compact)
{
    _compact = compact;
    _refresh();
}

void AppButton::setToolTipText(const QString &text)
{
    setToolTip(text);
}

void AppButton::setFill(bool fill)
{
    _fill = fill;
    _refresh();
}

AppButton::Metrics AppButton::_metrics() const
{
    const qreal u = GridTokens::of(this).u();
    // Every metric is a multiple of the grid unit u, so buttons scale with the grid. Compact
    // buttons use smaller factors throughout.
    if (_compact)
        return {2.15 * u, 0.95 * u, 1.15 * u, 0.85 * u, 0.4 * u, 0.5 * u};
    return {2.85 * u, 1.05 * u, 1.4 * u, 1.3 * u, 0.5 * u, 0.6 * u};
}

QSize AppButton::sizeHint() const
{
    const Metrics m = _metrics();
    const bool hasIcon = !_icon.isNull();
    const bool hasLabel = !_label.isEmpty();
    // An icon-only button is a square as wide as it is high. Otherwise the width is the padding on
    // both sides, the icon, the gap only when there is also a label, and the label's advance in
    // the Medium UI font, rounded up.
    if (hasIcon && !hasLabel)
        return QSize(qCeil(m.height), qCeil(m.height));
    qreal width = 2 * m.padding;
    if (hasIcon)
        width += m.icon + (hasLabel ? m.gap : 0);
    if (hasLabel)
        width += QFontMetricsF(app_fonts::ui(m.text, QFont::Medium)).horizontalAdvance(_label);
    return QSize(qCeil(width), qCeil(m.height));
}

qreal AppButton::_raisedDepth() const
{
    // An inset surface casts no outer shadow. A disabled one keeps a shallow shadow, and hovering
    // lifts an active one higher.
    if (_insetLook())
        return 0;
    if (!isActive())
        return kLook.disabledDepth;
    return _hovered ? kLook.hoveredDepth : kLook.depth;
}

QColor AppButton::faceColor() const
{
    // Selected takes precedence over disabled and hovered. With an accent, the face is the
    // selected base mixed with the accent at 0.32.
    if (_selected)
        return _accent ? mixColor(kLook.selectedBase, *_accent, kLook.accentMix) : kLook.selectedPlain;
    if (!isActive())
        return kLook.disabledFace;
    return _hovered ? kLook.hoveredFace : kLook.face;
}

QColor AppButton::textColor() const
{
    if (_selected)
        return luminance(_accent.value_or(kLook.neutralAccent)) > kLook.darkTextAbove ? kLook.darkText : kLook.lightText;
    if (!isActive())
        return kLook.disabledText;
    // Outside selection, an accent colours the label itself.
    return _accent.value_or(kLook.text);
}

void AppButton::_refresh()
{
    if (isActive())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    setSizePolicy(QSizePolicy::Preferred, _fill ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    if (_shadow)
        _shadow->setShape(_metrics().radius, _raisedDepth());
    updateGeometry();
    update();
}

void AppButton::_setPressed(bool pressed)
{
    // Repeated calls are ignored so a running animation is not restarted.
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    _press.stop();
    if (pressed) {
        // The shrink starts from the current scale. A release snaps straight back to 1 without
        // animating.
        _press.setStartValue(_scale);
        _press.setEndValue(kPressedScale);
        _press.start();
    } else {
        _scale = 1;
    }
    _refresh();
}

void AppButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isActive())
        return;
    _setPressed(true);
}

void AppButton::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging out of the button cancels the press, and dragging back in does not restore it.
    if (_pressed && !rect().contains(event->position().toPoint()))
        _setPressed(false);
}

void AppButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The action runs only if the press began here, the button is still active and the release
    // falls inside it.
    const bool run = _pressed && isActive() && rect().contains(event->position().toPoint());
    // The press is cleared before the action runs, since the action may delete the button.
    _setPressed(false);
    if (run) {
        // Copied: the action may replace the button's action or delete the button.
        const auto action = _action;
        action();
    }
}

void AppButton::enterEvent(QEnterEvent *)
{
    _hovered = true;
    _refresh();
}

void AppButton::leaveEvent(QEvent *)
{
    _hovered = false;
    // Leaving the button cancels any press, so a release outside never runs the action.
    _setPressed(false);
    _refresh();
}

bool AppButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // The first parent creates the shadow. Later reparenting moves the shadow along, or hides
        // it when the new parent is none.
        if (!_shadow && parentWidget()) {
            _shadow = new SurfaceShadow(this);
            _refresh();
        } else if (_shadow) {
            _shadow->followParent();
        }
        break;
    case QEvent::EnabledChange:
        _refresh();
        break;
    // Losing the mouse grab cancels the press, so a release that never arrives cannot leave the
    // button shrunk.
    case QEvent::UngrabMouse:
        _setPressed(false);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void AppButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Metrics m = _metrics();
    const QRectF face = rect();
    // Scaling about the centre shrinks the face, rim, frame and content together while pressed.
    if (_scale != 1) {
        painter.translate(face.center());
        painter.scale(_scale, _scale);
        painter.translate(-face.center());
    }
    surface_paint::paintFace(painter, face, m.radius, faceColor(), kLook.faceStrength, _tracking->globalRect());
    if (_insetLook())
        surface_paint::paintInsetShadows(painter, face, m.radius, kLook.insetDepth);
    surface_paint::paintRim(painter, face, m.radius, _insetLook());
    // An active, unselected accent button gets a 1 px frame at half opacity. The frame is inset by
    // half a pixel so the stroke covers whole pixels.
    if (_accent && isActive() && !_selected) {
        QColor frame = *_accent;
        frame.setAlphaF(0.5f);
        painter.setPen(QPen(frame, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(surface_paint::roundedPath(face.adjusted(0.5, 0.5, -0.5, -0.5), m.radius - 0.5));
    }

    const bool hasIcon = !_icon.isNull();
    const bool hasLabel = !_label.isEmpty();
    const QFont font = app_fonts::ui(m.text, QFont::Medium);
    const qreal labelWidth = hasLabel ? QFontMetricsF(font).horizontalAdvance(_label) : 0;
    const qreal contentWidth = (hasIcon ? m.icon : 0) + (hasIcon && hasLabel ? m.gap : 0) + labelWidth;
    // The icon and label are centred together: x starts half the content width left of the centre.
    qreal x = face.center().x() - contentWidth / 2;
    if (hasIcon) {
        const QRectF iconRect(x, face.center().y() - m.icon / 2, m.icon, m.icon);
        const QIcon::Mode mode = isActive() ? QIcon::Normal : QIcon::Disabled;
        const qreal ratio = surface_paint::devicePixelRatio(painter);
        // The icon is rendered at device pixels and tagged with the ratio, so it stays sharp on
        // high-density screens and in offscreen images.
        const QSize px(qCeil(m.icon * ratio), qCeil(m.icon * ratio));
        QPixmap pixmap = _icon.pixmap(px, 1.0, mode, _selected ? QIcon::On : QIcon::Off);
        pixmap.setDevicePixelRatio(ratio);
        painter.drawPixmap(iconRect, pixmap, QRectF(pixmap.rect()));
        x += m.icon + (hasLabel ? m.gap : 0);
    }
    if (hasLabel) {
        painter.setFont(font);
        painter.setPen(textColor());
        const QRectF textRect(x, face.top(), face.right() - x, face.height());
        // The label is elided to the face width minus padding on both sides, so a button narrower
        // than its hint ends the text with an ellipsis.
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(font).elidedText(_label, Qt::ElideRight, face.width() - 2 * m.padding));
    }
}

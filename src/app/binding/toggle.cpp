/*
 * Paints a caption over a toggle face and keeps an on/off state in step with a device address. A
 * left press inside the button arms it. A release still inside flips the state, sends 1 or 0
 * through the binding and emits toggled. An integer report sets the state and emits toggled only
 * when the state changes. Hover and press affect only the painting.
 */
#include "toggle.h"

#include "controls/grid_tokens.h"
#include "controls/lighting_settings.h"
#include "controls/widgets/toggle_face.h"

#include <QMouseEvent>
#include <QPainter>

Toggle::Toggle(QString caption, bool on, QWidget *parent)
    : QWidget(parent),
      _caption(std::move(caption)),
      _on(on),
      _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Repaints whenever the lighting settings announce a change.
    connect(&LightingSettings::instance(), &LightingSettings::changed, this, qOverload<>(&QWidget::update));
}

QSize Toggle::sizeHint() const
{
    const GridTokens tokens = GridTokens::of(this);
    const QFontMetricsF caption(tokens.textCaption().font());
    // The width is at least six grid units, or the caption's width when that is wider.
    const qreal w = std::max(6.0 * tokens.u(), caption.horizontalAdvance(_caption));
    // The height is the caption line, a 0.4-unit gap and a 2.6-unit button.
    return QSizeF(w, caption.height() + 0.4 * tokens.u() + 2.6 * tokens.u()).toSize();
}

QRectF Toggle::_buttonRect() const
{
    const GridTokens tokens = GridTokens::of(this);
    const qreal top = QFontMetricsF(tokens.textCaption().font()).height() + 0.4 * tokens.u();
    // The button fills the space below the caption and gap, inset one pixel at the sides and
    // bottom. Painting and both mouse hit-tests use this same rectangle.
    return QRectF(1, top, width() - 2, height() - top - 1);
}

void Toggle::paintEvent(QPaintEvent *)
{
    const GridTokens tokens = GridTokens::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TextStyle caption = tokens.textCaption();
    p.setFont(caption.font());
    p.setPen(caption.color);
    p.drawText(QRectF(0, 0, width(), _buttonRect().top()), Qt::AlignHCenter | Qt::AlignTop, _caption);

    paintToggleFace(p, *this, _buttonRect(), {_on, _pressed, _hovered}, _on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void Toggle::mousePressEvent(QMouseEvent *event)
{
    // Presses on the caption or with other buttons start nothing, so their release is ignored as
    // well.
    if (event->button() != Qt::LeftButton || !_buttonRect().contains(event->position()))
        return;
    _pressed = true;
    update();
}

void Toggle::mouseReleaseEvent(QMouseEvent *event)
{
    // A release that follows no armed press is ignored.
    if (!_pressed || event->button() != Qt::LeftButton)
        return;
    _pressed = false;
    // Releasing outside the button cancels: the press is cleared and the state and device stay as
    // they were.
    if (_buttonRect().contains(event->position())) {
        _on = !_on;
        _binding->sendOsc(OscValue(_on ? 1 : 0));
        emit toggled(_on);
    }
    update();
}

void Toggle::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void Toggle::leaveEvent(QEvent *)
{
    _hovered = false;
    update();
}

OscStatus Toggle::_onOscMessage(const OscArgs &args)
{
    // A missing or non-integer argument is an error and leaves the state untouched.
    if (args.isEmpty() || !args.first().isInt())
        return OscStatus::error;
    // Any non-zero integer counts as on.
    const bool on = args.first().toInt() != 0;
    if (on != _on) {
        _on = on;
        update();
        emit toggled(_on);
    }
    return OscStatus::ok;
}

/*
 * A lamp-style toggle whose state lives in _value and whose NeumorphicCheckbox face only paints
 * it. Left clicks flip the value, send it through the binding and emit changed. Incoming messages
 * set the value without sending anything back. Every change of _value goes through _show to
 * repaint the face.
 */
#include "osc_checkbox.h"

#include "controls/widgets/neumorphic_checkbox.h"

#include <QMouseEvent>
#include <QVBoxLayout>

OscCheckbox::OscCheckbox(bool value, qreal size, bool bindEnabled, QWidget *parent)
    : QWidget(parent),
      _value(value),
      _initial(value),
      _face(new NeumorphicCheckbox(size, this)),
      _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    _binding->setBindEnabled(bindEnabled);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_face);
    // The face only paints; taps and hover belong to this control.
    _face->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    _show();
}

QSize OscCheckbox::sizeHint() const
{
    return _face->sizeHint();
}

void OscCheckbox::setInitialValue(bool value)
{
    // The shown value moves only when it differs from both the old initial and the new one. For
    // example, with initial false, the user switched on and a new initial true, the value stays
    // on. With the new initial equal to the old one, nothing happens.
    if (value != _initial && value != _value) {
        _value = value;
        _show();
    }
    _initial = value;
}

void OscCheckbox::setDisabled(bool disabled)
{
    _disabled = disabled;
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    _face->setDisabledLook(disabled);
}

void OscCheckbox::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the control, for example after dragging off it, cancels the tap.
    if (_disabled || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    _value = !_value;
    _show();
    // Before an address is resolved nothing is sent, but the value still flips and the signal is
    // still emitted.
    if (!_binding->oscAddress().isEmpty())
        _binding->sendOsc(OscValue(_value));
    emit changed(_value);
}

void OscCheckbox::enterEvent(QEnterEvent *)
{
    _face->setHovered(!_disabled);
}

void OscCheckbox::leaveEvent(QEvent *)
{
    _face->setHovered(false);
}

OscStatus OscCheckbox::_onOscMessage(const OscArgs &args)
{
    if (args.isEmpty())
        return OscStatus::error;
    const OscValue &first = args.first();
    if (first.isBool())
        _value = first.toBool();
    else if (first.isInt())
        _value = first.toInt() != 0;
    else
        return OscStatus::error;
    _show();
    return OscStatus::ok;
}

void OscCheckbox::_show()
{
    _face->setChecked(_value);
}

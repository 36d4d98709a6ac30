#include "osc_rotary_knob.h"

#include "controls/knob/knob_mapping.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
const QString kDefaultFormat = QStringLiteral("%.2f");
}

OscRotaryKnob::OscRotaryKnob(RotaryKnobProps props, bool autoSend, QString displayAddress, QWidget *parent)
    : QWidget(parent),
      _props(std::move(props)),
      _autoSend(autoSend),
      _displayAddress(std::move(displayAddress)),
      _value(quantize(_props.value, _props)),
      _knob(nullptr),
      _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    _knob = new RotaryKnob(_knobProps(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_knob);
    _userDragHold.setSingleShot(true);
    _userDragHold.setInterval(kUserDragHoldMs);
    connect(&_userDragHold, &QTimer::timeout, this, [this] { _userDragging = false; });
    connect(_knob, &RotaryKnob::changed, this, &OscRotaryKnob::_onUserChange);
    connect(_binding, &OscBinding::bound, this, &OscRotaryKnob::_showValue);
}

double OscRotaryKnob::quantize(double value, const RotaryKnobProps &props)
{
    return knob_mapping::quantise(std::clamp(value, props.min, props.max), props.allowedValues, props.integer);
}

RotaryKnobProps OscRotaryKnob::_knobProps() const
{
    RotaryKnobProps knob = _props;
    knob.value = _value;
    knob.dragSpan = 400;
    if (knob.integer && knob.format == kDefaultFormat)
        knob.format = QStringLiteral("%.0f");
    knob.address = _displayAddress.isEmpty() ? _binding->oscAddress() : _displayAddress;
    return knob;
}

void OscRotaryKnob::_showValue()
{
    _knob->setProps(_knobProps());
}

void OscRotaryKnob::setProps(RotaryKnobProps props)
{
    const bool rangeChanged = props.min != _props.min || props.max != _props.max;
    _props = std::move(props);
    if (rangeChanged)
        _value = quantize(_value, _props);
    _showValue();
}

void OscRotaryKnob::_onUserChange(double value)
{
    _userDragging = true;
    _value = quantize(value, _props);
    emit changed(_value);
    if (_autoSend)
        _doSendOsc();
    _userDragHold.start();
}

OscStatus OscRotaryKnob::_onOscMessage(const OscArgs &args)
{
    // A NaN would pass the range clamp untouched and an infinity would pin the knob to an end:
    // neither is a value the device can mean.
    if (args.isEmpty() || !args.first().isNumber() || !std::isfinite(args.first().toDouble()))
        return OscStatus::error;
    const double value = quantize(args.first().toDouble(), _props);
    // The hand owns the knob for the whole drag, also while it pauses longer than the hold after
    // its last change, and for the hold after it lets go.
    if (_userDragging || _knob->state() == KnobState::dragging)
        return OscStatus::ok;
    // The device echoing the knob's own send must not pull it back while it moves on. On a slow
    // link the echoes of a drag's earlier values can arrive after the drag has ended and move the
    // knob back; the echo of the last send then returns it to what it sent (and the device holds).
    if (_lastSent && std::abs(value - *_lastSent) <= kEchoTolerance) {
        setValue(*_lastSent, false);
        return OscStatus::ok;
    }
    setValue(value, false);
    return OscStatus::ok;
}

void OscRotaryKnob::_doSendOsc()
{
    _lastSent = _value;
    if (_props.integer)
        _binding->sendOsc(OscValue(static_cast<qint64>(std::llround(_value))));
    else
        _binding->sendOsc(OscValue(static_cast<float>(_value)));
}

void OscRotaryKnob::setValue(double value, bool emitChange, bool sendOscNow)
{
    if (!std::isfinite(value))
        return;
    const double q = quantize(value, _props);
    if (std::abs(q - _value) <= kEchoTolerance)
        return;
    _value = q;
    _showValue();
    if (emitChange)
        emit changed(_value);
    if (sendOscNow && _autoSend)
        _doSendOsc();
}

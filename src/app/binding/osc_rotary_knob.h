#pragma once
// A rotary knob living at a device address: it sends what the user dials (as an integer or a float),
// follows the device's reports, and ignores the device echoing back what it has just sent.

#include "osc_binding.h"

#include "controls/knob/rotary_knob.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class OscRotaryKnob : public QWidget {
    Q_OBJECT
public:
    static constexpr double kEchoTolerance = 0.0001;
    static constexpr int kUserDragHoldMs = 50;

    // props.value is the initial value; props.address is ignored (the bound address is shown, or
    // displayAddress when given).
    explicit OscRotaryKnob(RotaryKnobProps props, bool autoSend = true, QString displayAddress = {},
                           QWidget *parent = nullptr);

    // The owner's rebuild; a different range quantises the current value again.
    void setProps(RotaryKnobProps props);
    double value() const { return _value; }
    void setValue(double value, bool emitChange = true, bool sendOscNow = false);

    RotaryKnob *knob() const { return _knob; }
    // How long after the hand's last change reports are still ignored (tests shrink it).
    void setUserDragHold(int ms) { _userDragHold.setInterval(ms); }
    OscBinding &binding() { return *_binding; }

    // Clamp to the range, then the nearest allowed value (the earlier on a tie) or whole number.
    static double quantize(double value, const RotaryKnobProps &props);

signals:
    void changed(double value);

private:
    void _onUserChange(double value);
    OscStatus _onOscMessage(const OscArgs &args);
    void _doSendOsc();
    void _showValue();
    RotaryKnobProps _knobProps() const;

    RotaryKnobProps _props;
    bool _autoSend;
    QString _displayAddress;
    double _value;
    std::optional<double> _lastSent;
    bool _userDragging = false;
    QTimer _userDragHold;
    RotaryKnob *_knob;
    OscBinding *_binding;
};

#pragma once
// A colour living at a device address as three 8-bit channels: chosen on the OKLCH picker, sent as
// three integers, and followed from reports unless the user is dragging the picker.

#include "osc_binding.h"

#include <QColor>
#include <QWidget>

class OklchColorPicker;

class OscColorControl : public QWidget {
    Q_OBJECT
public:
    OscColorControl(int red, int green, int blue, int size, QWidget *parent = nullptr);

    QColor color() const { return _color; }
    OklchColorPicker *picker() const { return _picker; }
    OscBinding &binding() { return *_binding; }

signals:
    void colorChanged(QColor colour);

private:
    void _onUserColour(QColor colour);
    OscStatus _onOscMessage(const OscArgs &args);

    QColor _color = Qt::white;
    OklchColorPicker *_picker;
    OscBinding *_binding;
};

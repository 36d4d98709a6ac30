#pragma once
// The analog format's "Scan / Format" menu: Progressive, Interlaced or Composite, which the device
// keeps as two switches under the menu's segment, "interlaced" and "composite". A choice sends
// interlaced and then composite; either switch reported by the device re-reads the menu.

#include "video/scan_format.h"

#include <QWidget>

class NeumorphicDropdown;
class OscBinding;

class ScanFormatDropdown : public QWidget {
    Q_OBJECT
public:
    explicit ScanFormatDropdown(QWidget *parent = nullptr);

    scan_format::Scan scan() const { return scan_format::fromSwitches(_interlaced, _composite); }
    NeumorphicDropdown *dropdown() const { return _dropdown; }
    OscBinding &interlacedBinding() { return *_interlacedBinding; }
    OscBinding &compositeBinding() { return *_compositeBinding; }

private:
    void _onChosen(int index);
    void _show();

    NeumorphicDropdown *_dropdown;
    OscBinding *_interlacedBinding;
    OscBinding *_compositeBinding;
    bool _interlaced = false;
    bool _composite = false;
};

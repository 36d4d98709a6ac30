#pragma once
// The dialog of one posterize region: its colour on the OKLCH picker, its pattern, and the zebra's
// width and repeat (usable only while the pattern is a zebra). Reports each change; the editor
// stores it and tells the device. Opened without blocking; deletes itself when closed.

#include <QDialog>

class NeumorphicDropdown;
class OklchColorPicker;
class QGraphicsOpacityEffect;
class QPushButton;
class RotaryKnob;

class RegionDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPickerPx = 150;
    static constexpr qreal kInactiveOpacity = 0.35;

    // region: 0-based (the title counts from 1); colour as 0xRRGGBB.
    RegionDialog(int region, quint32 colour, int type, int zebraWidth, int zebraRepeat, QWidget *parent);

    int region() const { return _region; }
    OklchColorPicker *picker() const { return _picker; }
    NeumorphicDropdown *pattern() const { return _pattern; }
    RotaryKnob *widthKnob() const { return _width; }
    RotaryKnob *repeatKnob() const { return _repeat; }
    QPushButton *doneButton() const { return _done; }
    bool zebraKnobsActive() const;

signals:
    void colourChanged(quint32 rgb);
    void patternChanged(int type);
    void zebraChanged(int width, int repeat);

private:
    void _showPattern(int type);

    int _region;
    OklchColorPicker *_picker;
    NeumorphicDropdown *_pattern;
    RotaryKnob *_width;
    RotaryKnob *_repeat;
    QWidget *_knobs;
    QGraphicsOpacityEffect *_dim;
    QPushButton *_done;
};

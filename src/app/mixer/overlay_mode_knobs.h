#pragma once
// The face of a mixer cell's layer controls: a vertical opacity slider (0..100), the "Y Key" and
// "C Key" knobs and the key-reverse button, lit while on. It shows what its owner gives it and
// reports what the user does; a press on any of them first tells the owner through onInteraction.

#include "controls/knob/rotary_knob.h"

#include <QWidget>

#include <functional>

class AppButton;
class NeumorphicSlider;

class OverlayModeKnobs : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSliderMax = 100;

    explicit OverlayModeKnobs(std::function<void()> onInteraction = {}, QWidget *parent = nullptr);

    // What the controls show; tells nobody.
    void setValues(double alpha, double keyY, double keyC, bool reverse);

    NeumorphicSlider *alphaSlider() const { return _alpha; }
    RotaryKnob *keyYKnob() const { return _keyY; }
    RotaryKnob *keyCKnob() const { return _keyC; }
    AppButton *reverseButton() const { return _reverse; }
    bool isReverse() const { return _reverseOn; }

signals:
    void alphaChanged(double alpha); // 0..1
    void keyYChanged(double key);
    void keyCChanged(double key);
    void reverseToggled(bool reverse);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void _show(RotaryKnob *knob, double value);
    static void _follow(RotaryKnob *knob, double value);

    std::function<void()> _onInteraction;
    NeumorphicSlider *_alpha;
    RotaryKnob *_keyY;
    RotaryKnob *_keyC;
    AppButton *_reverse;
    bool _reverseOn = false;
};

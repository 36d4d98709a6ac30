#pragma once
// A send's crossfader: a slider from A (0, left) to B (1, right), labelled at both ends, with an
// "AUTO" button under each label that runs the crossfade to that end (crossfader_transition.h)
// on the display's frames. Every move, by hand, by the default on a double click or by AUTO, goes
// to the owner's move handler, which may refuse it; the slider then shows the kept value again.

#include "mixer/crossfader_transition.h"
#include "mixer_clock.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class NeumorphicSlider;

class Crossfader : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDefault = 0.5;
    static constexpr int kFrameMs = 16; // the display's frame ticks while AUTO runs

    // allowMove: may the crossfade move now (a refusal is the owner's to show). moveTo: a move,
    // guard included; false when refused.
    Crossfader(std::function<bool()> allowMove, std::function<bool(double)> moveTo, MixerTiming timing = {},
               QWidget *parent = nullptr);

    // The owner's crossfade, shown unless a pointer holds the slider.
    void setValue(double value);
    double value() const { return _value; }
    void setClock(MixerClock clock) { _clock = std::move(clock); }

    // What the AUTO buttons do: run to target (0 or 1) from the current value, unless refused.
    void startAuto(double target);
    void stopAuto();
    bool isAutoRunning() const { return _transition.has_value(); }
    // One display frame: moves the crossfade when the running transition uses this frame.
    void frameTick();

    NeumorphicSlider *slider() const { return _slider; }
    AppButton *autoButton(double target) const { return target < kDefault ? _autoA : _autoB; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _moveByHand(double value);

    std::function<bool()> _allowMove;
    std::function<bool(double)> _moveTo;
    MixerTiming _timing;
    MixerClock _clock = steadyMixerClock();
    double _value = kDefault;
    NeumorphicSlider *_slider;
    AppButton *_autoA;
    AppButton *_autoB;
    std::optional<CrossfaderTransition> _transition;
    std::chrono::microseconds _autoStart{0};
    QTimer _frames;
};

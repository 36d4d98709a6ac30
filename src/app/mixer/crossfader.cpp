/*
 * Lays out a slider between the A and B labels with an AUTO button under each end, and drives
 * automatic fades. startAuto asks allowMove, then builds a transition from the kept value to the
 * target and ticks it on a precise frame timer, passing each frame's value to moveTo. A hand move
 * cancels any fade and is offered to moveTo; if refused, the slider is put back to the kept value,
 * and again once the pointer is released.
 */
#include "crossfader.h"

#include "controls/text_style.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/neumorphic_slider.h"
#include "controls/grid/optical_center_text.h"

#include <QEvent>
#include <QGridLayout>

#include <tuple>

namespace {

const TextStyle kEndLabel{.size = 15, .color = theme::mixer::heading, .weight = QFont::Bold};

} // namespace

Crossfader::Crossfader(std::function<bool()> allowMove, std::function<bool(double)> moveTo, MixerTiming timing,
                       QWidget *parent)
    : QWidget(parent), _allowMove(std::move(allowMove)), _moveTo(std::move(moveTo)), _timing(timing),
      _slider(new NeumorphicSlider), _autoA(new AppButton), _autoB(new AppButton)
{
    // A maximum of 1 matches B's AUTO target of 1.0.
    _slider->setMaximum(1);
    _slider->setDefaultValue(kDefault);
    _slider->setValue(kDefault);
    // Filtered so releases on the slider can be seen.
    _slider->installEventFilter(this);
    connect(_slider, &NeumorphicSlider::changed, this, &Crossfader::_moveByHand);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->addWidget(new OpticalCenterText(QStringLiteral("A"), kEndLabel.withColor(theme::mixer::groupA)), 0, 0);
    grid->addWidget(_slider, 0, 1);
    grid->addWidget(new OpticalCenterText(QStringLiteral("B"), kEndLabel.withColor(theme::mixer::groupB)), 0, 2);
    for (auto [button, target, column] : {std::tuple{_autoA, 0.0, 0}, std::tuple{_autoB, 1.0, 2}}) {
        button->setLabel(QStringLiteral("AUTO"));
        button->setCompact(true);
        // Each button captures its own target: A fades to 0.0, B to 1.0.
        button->setAction([this, target = target] { startAuto(target); });
        grid->addWidget(button, 1, column, Qt::AlignCenter);
    }
    grid->setColumnStretch(1, 1);

    _frames.setTimerType(Qt::PreciseTimer);
    _frames.setInterval(kFrameMs);
    connect(&_frames, &QTimer::timeout, this, &Crossfader::frameTick);
}

void Crossfader::setValue(double value)
{
    // Only this sets _value; hand and auto moves go through moveTo and don't change it here.
    _value = value;
    _slider->setValue(value);
}

void Crossfader::startAuto(double target)
{
    // A running fade is always cancelled first; if allowMove refuses, no new one starts.
    stopAuto();
    if (_allowMove && !_allowMove())
        return;
    // Starts from the kept value, not from the slider's shown position.
    _transition.emplace(_value, target, _timing);
    _autoStart = _clock();
    _frames.start();
}

void Crossfader::stopAuto()
{
    _transition.reset();
    _frames.stop();
}

void Crossfader::frameTick()
{
    if (!_transition)
        return;
    const std::optional<double> next = _transition->frame(_clock() - _autoStart);
    // Finished is read before stopAuto destroys the transition; the final frame's value is still
    // handed on below.
    const bool finished = _transition->isFinished();
    if (finished)
        stopAuto();
    if (next && _moveTo)
        _moveTo(*next); // refused or not, the transition keeps its course until its end
}

void Crossfader::_moveByHand(double value)
{
    stopAuto();
    // A refusal snaps the slider back to the kept value; without a moveTo, every move is accepted.
    if (_moveTo && !_moveTo(value))
        _slider->setValue(_value); // shown again once the pointer lets go
}

bool Crossfader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _slider && event->type() == QEvent::MouseButtonRelease) {
        // After the slider has handled the release: then it takes the kept value again.
        QMetaObject::invokeMethod(this, [this] { _slider->setValue(_value); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Lays out the opacity slider across two rows on the left, the two key knobs side by side, and the
 * reverse button under the knobs. User actions become signals: the slider's 0..100 scaled to 0..1,
 * the knobs' values as given, the button's new state. setValues goes the other way and emits
 * nothing. An event filter on each control calls the interaction callback on every press or touch
 * before the control handles it.
 */
#include "overlay_mode_knobs.h"

#include "controls/widgets/app_button.h"
#include "controls/widgets/neumorphic_slider.h"
#include "mixer/mixer_protocol.h"

#include <QEvent>
#include <QGridLayout>

namespace {

constexpr double kKnobSize = 46;
constexpr qreal kSliderLength = 118;

// Settings shared by both key knobs: a range from 0 to the given maximum, shown as whole numbers.
RotaryKnobProps keyKnob(const QString &label, double max)
{
    RotaryKnobProps props;
    props.label = label;
    props.min = 0;
    props.max = max;
    props.format = QStringLiteral("%.0f");
    props.size = kKnobSize;
    return props;
}

} // namespace

OverlayModeKnobs::OverlayModeKnobs(std::function<void()> onInteraction, QWidget *parent)
    : QWidget(parent), _onInteraction(std::move(onInteraction)), _alpha(new NeumorphicSlider),
      _keyY(new RotaryKnob(keyKnob(QStringLiteral("Y Key"), mixer_protocol::kMaxKeyY))),
      _keyC(new RotaryKnob(keyKnob(QStringLiteral("C Key"), mixer_protocol::kMaxKeyC))), _reverse(new AppButton)
{
    _alpha->setAxis(SliderAxis::vertical);
    _alpha->setMaximum(kSliderMax);
    _alpha->setLength(kSliderLength);
    _reverse->setLabel(QStringLiteral("Rev"));
    _reverse->setCompact(true);
    _reverse->setToolTipText(QStringLiteral("Reverse the key"));
    // The on/off state lives in _reverseOn: each tap flips it, shows it as selected and reports
    // it.
    _reverse->setAction([this] {
        _reverseOn = !_reverseOn;
        _reverse->setSelected(_reverseOn);
        emit reverseToggled(_reverseOn);
    });

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(_alpha, 0, 0, 2, 1, Qt::AlignHCenter);
    grid->addWidget(_keyY, 0, 1, Qt::AlignCenter);
    grid->addWidget(_keyC, 0, 2, Qt::AlignCenter);
    grid->addWidget(_reverse, 1, 1, 1, 2, Qt::AlignCenter);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    // Example: the slider at 40 emits 0.4.
    connect(_alpha, &NeumorphicSlider::changed, this, [this](double v) { emit alphaChanged(v / kSliderMax); });
    // The knob's props follow its own value, so a later report of the value it started from is
    // still a change to it.
    connect(_keyY, &RotaryKnob::changed, this, [this](double v) {
        _follow(_keyY, v);
        emit keyYChanged(v);
    });
    connect(_keyC, &RotaryKnob::changed, this, [this](double v) {
        _follow(_keyC, v);
        emit keyCChanged(v);
    });
    for (QWidget *control : {static_cast<QWidget *>(_alpha), static_cast<QWidget *>(_keyY),
                             static_cast<QWidget *>(_keyC), static_cast<QWidget *>(_reverse)})
        control->installEventFilter(this);
}

void OverlayModeKnobs::setValues(double alpha, double keyY, double keyC, bool reverse)
{
    _alpha->setValue(alpha * kSliderMax);
    _show(_keyY, keyY);
    _show(_keyC, keyC);
    _reverseOn = reverse;
    _reverse->setSelected(reverse);
}

void OverlayModeKnobs::_follow(RotaryKnob *knob, double value)
{
    // When the props already hold the value, setProps is not called again.
    if (knob->props().value == value)
        return;
    RotaryKnobProps props = knob->props();
    props.value = value;
    knob->setProps(std::move(props));
}

void OverlayModeKnobs::_show(RotaryKnob *knob, double value)
{
    // Skips only when both the knob's live value and its props already match; otherwise the props
    // are rewritten so the knob shows the value.
    if (knob->value() == value && knob->props().value == value)
        return;
    RotaryKnobProps props = knob->props();
    props.value = value;
    knob->setProps(std::move(props));
}

bool OverlayModeKnobs::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) && _onInteraction)
        _onInteraction();
    // The event is passed on, not consumed, so the control still receives the press.
    return QWidget::eventFilter(watched, event);
}

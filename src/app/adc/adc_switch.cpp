/*
 * A caption-and-lamp toggle bound to one address. Taps flip the state through _set and send either
 * _onValue or 0. Incoming messages go through adc_rules::readSwitch and land in the same _set,
 * which emits changed only when the state really differs. Caption and lamp ignore the mouse, so
 * the whole widget takes clicks and hover. The caption's font and colour are reapplied whenever
 * the grid tokens refresh.
 */
#include "adc_switch.h"

#include "adc/adc_rules.h"
#include "controls/grid_tokens.h"
#include "controls/widgets/neumorphic_checkbox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

AdcSwitch::AdcSwitch(QString caption, int onValue, bool initial, QWidget *parent)
    : QWidget(parent),
      _caption(std::move(caption)),
      _onValue(onValue),
      _on(initial),
      _label(new QLabel(_caption)),
      _lamp(new NeumorphicCheckbox(kLampPx)),
      _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_label, 0, Qt::AlignHCenter);
    column->addWidget(_lamp, 0, Qt::AlignHCenter);
    column->addStretch(1);
    _label->setAlignment(Qt::AlignHCenter);
    // The lamp and caption only paint; taps and hover belong to the switch.
    _label->setAttribute(Qt::WA_TransparentForMouseEvents);
    _lamp->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    _lamp->setChecked(_on);
    _applyTokens();
}

QSize AdcSwitch::sizeHint() const
{
    const QSize label = _label->sizeHint();
    // Width is the wider of caption and lamp; height stacks them with the layout's spacing
    // between. The lamp's current size is used, not its hint.
    return {std::max(label.width(), _lamp->width()), label.height() + layout()->spacing() + _lamp->height()};
}

QPoint AdcSwitch::lampCenter() const
{
    return _lamp->geometry().center();
}

bool AdcSwitch::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

void AdcSwitch::_applyTokens()
{
    const TextStyle caption = GridTokens::of(this).textCaption();
    _label->setFont(caption.font());
    QPalette palette = _label->palette();
    palette.setColor(QPalette::WindowText, caption.color);
    _label->setPalette(palette);
}

void AdcSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the widget counts, so dragging off before release cancels
    // the tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    _set(!_on);
    // _set always changes the state here, so changed is emitted before the new value goes out.
    _binding->sendOsc(OscValue(_on ? _onValue : 0));
}

void AdcSwitch::enterEvent(QEnterEvent *)
{
    _lamp->setHovered(true);
}

void AdcSwitch::leaveEvent(QEvent *)
{
    _lamp->setHovered(false);
}

OscStatus AdcSwitch::_onOscMessage(const OscArgs &args)
{
    const std::optional<bool> on = adc_rules::readSwitch(args);
    if (!on)
        return OscStatus::error;
    _set(*on);
    return OscStatus::ok;
}

void AdcSwitch::_set(bool on)
{
    // Repeated reports of the same state emit nothing.
    if (on == _on)
        return;
    _on = on;
    _lamp->setChecked(on);
    emit changed(on);
}

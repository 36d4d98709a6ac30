/*
 * A toggle button bound to the genlock address, whose tap action exists only while the sync mode
 * allows it. setSyncMode installs or clears that action. Taps and reports both go through _set,
 * which updates the selected look.
 */
#include "genlock_button.h"

#include "adc/adc_protocol.h"
#include "adc/adc_rules.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"

#include <QHBoxLayout>

GenlockButton::GenlockButton(QWidget *parent)
    : QWidget(parent),
      _button(new AppButton),
      _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_button);
    row->addStretch(1);
    _button->setLabel(QStringLiteral("Genlock Sends to Return"));
    _button->setAccent(theme::accent);
    setSyncMode(adc_protocol::kSyncLocked);
}

void GenlockButton::setSyncMode(const QString &mode)
{
    if (!adc_rules::genlockEnabled(mode)) {
        // Clearing the action leaves _on and the selected look as they were.
        _button->setAction({});
        return;
    }
    _button->setAction([this] {
        _set(!_on);
        // A boolean is sent, not an integer as AdcSwitch sends.
        _binding->sendOsc(OscValue(_on));
    });
}

bool GenlockButton::isUsable() const
{
    return _button->isActive();
}

OscStatus GenlockButton::_onOscMessage(const OscArgs &args)
{
    const std::optional<bool> on = adc_rules::readGenlock(args);
    if (!on)
        return OscStatus::error;
    _set(*on);
    return OscStatus::ok;
}

void GenlockButton::_set(bool on)
{
    // No change check and no signal: a repeated report just sets the same look again.
    _on = on;
    _button->setSelected(on);
}

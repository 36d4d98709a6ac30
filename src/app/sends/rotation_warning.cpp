/*
 * Mirrors a lockout state, fed from the device's warning addresses, as the panel's warning
 * tooltip, or an empty tooltip when no warning is due.
 */
#include "rotation_warning.h"

#include "binding/registry_watch.h"
#include "controls/cards/panel.h"

RotationWarning::RotationWarning(Panel *panel) : QObject(panel), _panel(panel)
{
    auto *watch = new RegistryWatch(panel);
    watch->askDevice();
    for (const QString &address : rotation_lockout::State::warningAddresses()) {
        watch->follow(address, [this, address](const OscArgs &args) {
            if (_state.take(address, args))
                _show();
        });
    }
    // Applies the starting state at once, without waiting for a device value.
    _show();
}

void RotationWarning::_show()
{
    _panel->setWarning(_state.warningShown() ? rotation_lockout::kWarningTooltip : QString());
}

/*
 * Builds the Front Panel card: a label beside a knob bound through brightnessRow, and a button
 * that flips the lock of the front-panel buttons. The lock state lives in _locked and reaches the
 * screen only through _showLocked, which runs in three cases: from the value the registry already
 * holds at construction, from each report passed to _onLockReport, and from a press handled by
 * toggleLock. toggleLock writes the new state back to the registry only when the send succeeded.
 * _askDevice queries both addresses once after the first show, and again whenever _wasConnected
 * shows the link going from down to up.
 */
#include "front_panel_section.h"

#include "setup_icons.h"

#include "binding/osc_rotary_knob.h"
#include "controls/grid/optical_left_text.h"
#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "diagnostics/diagnostics_protocol.h"
#include "diagnostics/front_panel_lock.h"
#include "link/network.h"
#include "link/osc_error.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

using diagnostics_protocol::kButtonsLocked;
using diagnostics_protocol::kLedBrightness;

BoundKnobRow FrontPanelSection::brightnessRow()
{
    // The empty first string leaves the knob without a caption of its own; kLedBrightness is
    // passed without its first character.
    return {QString(), kLedBrightness.mid(1), 0, 100, 50, QStringLiteral("%.0f"), {}, 0, false};
}

FrontPanelSection::FrontPanelSection(AppContext &context, QWidget *parent) : QWidget(parent), _context(context)
{
    _label = new OpticalLeftText(QStringLiteral("LED Brightness"), GridTokens::of(this, kDefaultPageWidth).textLabel());
    // makeBoundKnob returns the widget that goes into the row, and boundKnobIn takes the knob out
    // of it so brightnessKnob() can return it.
    QWidget *knob = makeBoundKnob(brightnessRow(), kKnobSizePx);
    _knob = boundKnobIn(knob);
    auto *brightness = new QHBoxLayout;
    brightness->addWidget(_label, 0, Qt::AlignVCenter);
    brightness->addStretch(1);
    brightness->addWidget(knob);

    _lockButton = new AppButton;
    _lockButton->setLabel(QStringLiteral("Lock Buttons"));
    _lockButton->setAction([this] { toggleLock(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(brightness);
    column->addWidget(_lockButton, 0, Qt::AlignLeft);
    column->addStretch(1);

    OscRegistry &registry = context.registry();
    // registerAddress comes before the lookup; when param() returns null, or buttonsLockedFrom
    // yields no value, the button starts unlocked.
    registry.registerAddress(kButtonsLocked);
    const OscParam *param = registry.param(kButtonsLocked);
    _showLocked(param ? buttonsLockedFrom(param->value).value_or(false) : false);
    registry.registerListener(kButtonsLocked, OscListener::of(this, &FrontPanelSection::_onLockReport));

    // The starting link state is read here, so a later changed signal counts as a new connection
    // only on a change from disconnected to connected.
    _wasConnected = context.network().isConnected();
    connect(&context.network(), &Network::changed, this, &FrontPanelSection::_onLinkChanged);
}

FrontPanelSection::~FrontPanelSection()
{
    // Removes the listener the constructor registered, built again from the same object and
    // member.
    _context.registry().unregisterListener(kButtonsLocked, OscListener::of(this, &FrontPanelSection::_onLockReport));
}

void FrontPanelSection::toggleLock()
{
    // The opposite of the shown state is displayed at once, before the outcome of the send is
    // known.
    const bool locked = !_locked;
    _showLocked(locked);
    bool sent = false;
    try {
        sent = _context.network().sendOscMessage(kButtonsLocked, {locked});
    } catch (const OscBuildError &) {
        // Cannot happen for this address and a bool; the button just shows what was asked.
    }
    // Only what reached the device is recorded, so every view of the lock agrees with it.
    if (sent) {
        // registerAddress precedes dispatchLocal so the address is known to the registry when the
        // sent value is dispatched.
        _context.registry().registerAddress(kButtonsLocked);
        _context.registry().dispatchLocal(kButtonsLocked, {locked});
    }
}

void FrontPanelSection::_onLockReport(const OscArgs &args)
{
    // A report that buttonsLockedFrom cannot read as a bool is ignored, and the shown state stays
    // as it was.
    if (const std::optional<bool> locked = buttonsLockedFrom(args))
        _showLocked(*locked);
}

void FrontPanelSection::_showLocked(bool locked)
{
    // toggleLock reads only _locked, so every path that changes the button must come through here
    // to keep the two in step.
    _locked = locked;
    _lockButton->setSelected(locked);
    _lockButton->setIcon(lockIcon(locked, locked ? theme::accent : theme::textMuted));
}

void FrontPanelSection::_onLinkChanged()
{
    const bool connected = _context.network().isConnected();
    // Only a change from disconnected to connected asks the device; any other changed signal just
    // updates _wasConnected.
    if (connected && !_wasConnected)
        _askDevice();
    _wasConnected = connected;
}

void FrontPanelSection::_askDevice()
{
    Network &network = _context.network();
    // Nothing is sent while the link is down; the next connection asks again through
    // _onLinkChanged.
    if (!network.isConnected())
        return;
    // Both messages are sent without arguments, as requests for the device's current values.
    network.sendOscMessage(kLedBrightness);
    network.sendOscMessage(kButtonsLocked);
}

void FrontPanelSection::_applyTokens() { _label->setStyle(GridTokens::of(this, kDefaultPageWidth).textLabel()); }

bool FrontPanelSection::event(QEvent *event)
{
    // When the event carries new grid tokens, the label's style is recomputed, and the base class
    // still handles the event as usual.
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

void FrontPanelSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // _drawn limits the ask to the first show; hiding and showing the card again sends nothing.
    if (_drawn)
        return;
    _drawn = true;
    // Once the frame it appears in has been painted.
    QTimer::singleShot(0, this, [this] { _askDevice(); });
}

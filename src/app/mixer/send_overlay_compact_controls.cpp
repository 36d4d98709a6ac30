/*
 * Keeps one layer's state for a send in _state and shows it on an OverlayModeKnobs face. A user
 * change goes to the matching state setter, which returns the OSC messages to send; _send redraws
 * the face and sends them as one group. Device reports for the layer's leaves update the state
 * through the registry watch, and crossfader changes arrive through takeCrossfader, which returns
 * its messages to the caller.
 */
#include "send_overlay_compact_controls.h"

#include "binding/osc_binding.h"
#include "binding/registry_watch.h"
#include "mixer/mixer_protocol.h"
#include "overlay_mode_knobs.h"
#include "registry/osc_registry.h"

#include <QVBoxLayout>

SendOverlayCompactControls::SendOverlayCompactControls(int send, int layer, double crossfaderAlpha, bool grouped,
                                                       QWidget *parent)
    : QWidget(parent), _state(send, layer, crossfaderAlpha, grouped), _knobs(new OverlayModeKnobs([] {})),
      // Messages for this control's own address (none inside the mixer) are taken as they come.
      _binding(new OscBinding(this, [](const OscArgs &) { return OscStatus::ok; })), _watch(new RegistryWatch(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_knobs);

    // After each setter _send redraws from the state, so the slider shows effectiveAlpha rather
    // than the raw value set.
    connect(_knobs, &OverlayModeKnobs::alphaChanged, this, [this](double v) { _send(_state.setOwnAlpha(v)); });
    connect(_knobs, &OverlayModeKnobs::keyYChanged, this, [this](double v) { _send(_state.setKeyY(v)); });
    connect(_knobs, &OverlayModeKnobs::keyCChanged, this, [this](double v) { _send(_state.setKeyC(v)); });
    connect(_knobs, &OverlayModeKnobs::reverseToggled, this, [this](bool on) { _send(_state.setReverse(on)); });

    _watch->askDevice(); // the device reports a layer only when it changes
    using namespace mixer_protocol;
    for (const QString &leaf : {kEnabled, kAlpha, kKeyY, kKeyC, kBlend}) {
        const QString address = pipAddress(send, layer, leaf);
        _watch->follow(address, [this, leaf, address](const OscArgs &args) {
            // What this cell sent comes back through the registry at once; the state already holds it.
            if (_watch->registry()->isLogSuppressed(address))
                return;
            // The face is redrawn only when applyReport returns true.
            if (_state.applyReport(leaf, args))
                _show();
        });
    }
    _show();
}

void SendOverlayCompactControls::setCrossfader(double crossfaderAlpha, bool grouped)
{
    _send(takeCrossfader(crossfaderAlpha, grouped));
}

QList<OscMessage> SendOverlayCompactControls::takeCrossfader(double crossfaderAlpha, bool grouped)
{
    // Sends nothing itself: the row gathers these from every layer and sends them together, while
    // setCrossfader sends them at once.
    QList<OscMessage> messages = _state.setCrossfader(crossfaderAlpha, grouped);
    _show();
    return messages;
}

void SendOverlayCompactControls::_send(const QList<OscMessage> &messages)
{
    _show();
    if (!messages.isEmpty())
        _binding->sendOscGroup(messages);
}

void SendOverlayCompactControls::_show()
{
    _knobs->setValues(_state.effectiveAlpha(), _state.keyY(), _state.keyC(), _state.reverse());
}

/*
 * Builds one send's row: a grid of four cells, one per layer source, where the send's own column
 * holds its source selector and the others hold layer controls, with the crossfader centred below.
 * A/B taps and crossfader moves go to the shared MixerState. The row listens for that state's
 * changes to its own send and pushes groups, weights and the crossfade back into the widgets.
 * Refusals bump a flash counter that every toggle receives, and snap the crossfader back to the
 * kept value.
 */
#include "mixer_row.h"

#include "ab_toggle.h"
#include "binding/osc_binding.h"
#include "controls/cards/panel.h"
#include "crossfader.h"
#include "mixer/mixer_state.h"
#include "mixer_cell.h"
#include "send_overlay_compact_controls.h"
#include "send_source_selector_2x2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The crossfader takes the middle three quarters of the row.
constexpr int kCrossfaderStretch = 6;
constexpr int kCrossfaderSideStretch = 1;

} // namespace

MixerRow::MixerRow(int send, MixerState &state, MixerTiming timing, QWidget *parent)
    : QWidget(parent), _send(send), _state(state), _panel(new Panel(QStringLiteral("Send %1").arg(send))),
      _crossfader(new Crossfader([this] { return _state.allowMove(_send); },
                                 [this](double v) { return _state.moveCrossfade(_send, v); }, timing)),
      _binding(new OscBinding(this))
{
    _binding->setBindEnabled(false); // it only sends the layers' absolute addresses
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *cells = new QGridLayout;
    cells->setSpacing(8);
    for (int source = 1; source <= mixer_protocol::kLayerSourceCount; ++source) {
        auto *toggle = new ABToggle([this, source](ABGroup g) { _state.tap(_send, source, g); }, timing);
        // Every toggle in the row gets each new counter value.
        connect(this, &MixerRow::flashCounterChanged, toggle, &ABToggle::flash);
        QWidget *content;
        // The send's own column gets the selector, and _layers stays null there, which
        // layerControls reports.
        if (source == send) {
            content = _selector = new SendSourceSelector2x2(send);
        } else {
            // Layer controls start from the state's current weight and grouping, so they match it
            // before the first refresh.
            auto *layer = new SendOverlayCompactControls(send, source, state.weight(send, source), state.isGrouped(send, source));
            _layers[std::size_t(source - 1)] = layer;
            content = layer;
        }
        auto *cell = new MixerCell(content, toggle, source == send);
        _cells[std::size_t(source - 1)] = cell;
        cells->addWidget(cell, 0, source - 1);
        cells->setColumnStretch(source - 1, 1);
    }
    column->addLayout(cells);
    auto *fader = new QHBoxLayout;
    fader->addStretch(kCrossfaderSideStretch);
    fader->addWidget(_crossfader, kCrossfaderStretch);
    fader->addStretch(kCrossfaderSideStretch);
    column->addLayout(fader);
    _panel->setContent(body);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_panel);

    connect(&_state, &MixerState::sendChanged, this, [this](int changed) {
        if (changed == _send)
            _refresh();
    });
    // Only this send's refusals count; the crossfader is reset to the crossfade the state kept,
    // since the slider may already show the refused value.
    connect(&_state, &MixerState::refused, this, [this](int refused) {
        if (refused != _send)
            return;
        ++_flashCounter;
        emit flashCounterChanged(_flashCounter);
        _crossfader->setValue(_state.crossfade(_send));
    });
    _refresh();
}

ABToggle *MixerRow::toggle(int source) const { return cell(source)->toggle(); }

SendOverlayCompactControls *MixerRow::layerControls(int source) const { return _layers[std::size_t(source - 1)]; }

void MixerRow::setClock(const MixerClock &clock)
{
    _crossfader->setClock(clock);
    for (MixerCell *c : _cells)
        c->toggle()->setClock(clock);
}

void MixerRow::_refresh()
{
    // Messages from all layers are gathered and sent as one group, so a single state change
    // reaches the device together rather than layer by layer.
    QList<OscMessage> messages;
    for (int source = 1; source <= mixer_protocol::kLayerSourceCount; ++source) {
        toggle(source)->setGroup(_state.group(_send, source));
        if (SendOverlayCompactControls *layer = layerControls(source))
            messages += layer->takeCrossfader(_state.weight(_send, source), _state.isGrouped(_send, source));
    }
    _crossfader->setValue(_state.crossfade(_send));
    if (!messages.isEmpty())
        _binding->sendOscGroup(messages);
}

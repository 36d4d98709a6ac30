#pragma once
// Send n's row of the mixer: a panel "Send <n>" with one cell per layer source (the sends, then
// the return) and the send's crossfader under them at three quarters of the row's width. It keeps
// the cells' groups, weights and the crossfader in step with the mixer state (what one change
// makes the layers send leaves together), and counts the refused crossfader moves that flash its
// A/B buttons.

#include "mixer/mixer_timing.h"
#include "mixer_clock.h"

#include <QWidget>

#include <array>

class ABToggle;
class Crossfader;
class MixerCell;
class MixerState;
class OscBinding;
class Panel;
class SendOverlayCompactControls;
class SendSourceSelector2x2;

class MixerRow : public QWidget {
    Q_OBJECT
public:
    MixerRow(int send, MixerState &state, MixerTiming timing = {}, QWidget *parent = nullptr);

    int send() const { return _send; }
    int flashCounter() const { return _flashCounter; }
    MixerCell *cell(int source) const { return _cells[std::size_t(source - 1)]; }
    ABToggle *toggle(int source) const;
    // The layer controls of a cell other than the send's own; null for that one.
    SendOverlayCompactControls *layerControls(int source) const;
    SendSourceSelector2x2 *sourceSelector() const { return _selector; }
    Crossfader *crossfader() const { return _crossfader; }
    Panel *panel() const { return _panel; }

    void setClock(const MixerClock &clock);

signals:
    void flashCounterChanged(int counter);

private:
    void _refresh();

    int _send;
    MixerState &_state;
    int _flashCounter = 0;
    Panel *_panel;
    std::array<MixerCell *, 4> _cells{};
    std::array<SendOverlayCompactControls *, 4> _layers{};
    SendSourceSelector2x2 *_selector = nullptr;
    Crossfader *_crossfader;
    OscBinding *_binding;
};

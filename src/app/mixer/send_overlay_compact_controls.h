#pragma once
// A mixer cell's layer controls for layer p over send s: the cell's state (overlay_compact_state.h)
// shown by OverlayModeKnobs, sent to "/send/<s>/pip/<p>/..." as one paced group per change, and
// kept current by the device's reports from when the cell is placed until it goes away.

#include "mixer/overlay_compact_state.h"

#include <QWidget>

class OscBinding;
class OverlayModeKnobs;
class RegistryWatch;

class SendOverlayCompactControls : public QWidget {
    Q_OBJECT
public:
    SendOverlayCompactControls(int send, int layer, double crossfaderAlpha, bool grouped, QWidget *parent = nullptr);

    // The mixer's weight for the cell and whether it belongs to an A/B group; sends what changed.
    void setCrossfader(double crossfaderAlpha, bool grouped);
    // The same, leaving the messages to the caller, so the layers of one crossfader move reach the
    // device in one flush.
    QList<OscMessage> takeCrossfader(double crossfaderAlpha, bool grouped);

    const OverlayCompactState &state() const { return _state; }
    OverlayModeKnobs *knobs() const { return _knobs; }

private:
    void _send(const QList<OscMessage> &messages);
    void _show();

    OverlayCompactState _state;
    OverlayModeKnobs *_knobs;
    OscBinding *_binding;
    RegistryWatch *_watch;
};

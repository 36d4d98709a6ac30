/*
 * Keeps each send's crossfade, which starts at kDefaultCrossfade, and the A/B groups of its cells,
 * and emits sendChanged after every accepted tap or move so that weights can be recomputed through
 * cellWeight. Moves must pass the group guard, and a refused move emits refused instead.
 */
#include "mixer_state.h"

#include "crossfader_transition.h"

#include <algorithm>
#include <cmath>

MixerState::MixerState(QObject *parent) : QObject(parent) { _crossfades.fill(kDefaultCrossfade); }

double MixerState::crossfade(int send) const
{
    if (send < 1 || send > mixer_protocol::kSendCount)
        return kDefaultCrossfade;
    return _crossfades[std::size_t(send - 1)];
}

double MixerState::weight(int send, int source) const { return cellWeight(group(send, source), crossfade(send)); }

void MixerState::tap(int send, int source, ABGroup g)
{
    if (send < 1 || send > mixer_protocol::kSendCount)
        return;
    _groups.tap(send, source, g);
    emit sendChanged(send);
}

bool MixerState::allowMove(int send)
{
    if (crossfadeAllowed(_groups, send))
        return true;
    emit refused(send);
    return false;
}

bool MixerState::moveCrossfade(int send, double value)
{
    // A non-finite value is rejected before the guard runs, so it returns false without emitting
    // refused.
    if (!std::isfinite(value) || !allowMove(send))
        return false;
    _crossfades[std::size_t(send - 1)] = std::clamp(value, 0.0, 1.0);
    emit sendChanged(send);
    return true;
}

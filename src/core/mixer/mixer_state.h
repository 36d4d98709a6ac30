#pragma once
// The mixer's own state, kept by the controller only and lost with the mixer view: the A/B groups
// of every send's cells and each send's crossfade. A crossfade move the guard refuses changes
// nothing and says so, so the row can flash its buttons.

#include "ab_groups.h"

#include <QObject>

#include <array>

class MixerState : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultCrossfade = 0.5;

    explicit MixerState(QObject *parent = nullptr);

    const ABGroups &groups() const { return _groups; }
    ABGroup group(int send, int source) const { return _groups.group(send, source); }
    double crossfade(int send) const;
    // The opacity cell (send, source) asks for, and whether it stands in for the cell's own.
    double weight(int send, int source) const;
    bool isGrouped(int send, int source) const { return group(send, source) != ABGroup::none; }

    // Button g of cell (send, source) tapped.
    void tap(int send, int source, ABGroup g);
    // Whether the send's crossfader may move now; a refusal is announced.
    bool allowMove(int send);
    // A move by hand, reset or AUTO: taken (clamped to 0..1) when allowed. False when refused.
    bool moveCrossfade(int send, double value);

signals:
    // Groups or crossfade of the send changed: its weights and memberships may differ.
    void sendChanged(int send);
    // A crossfade move of the send was refused.
    void refused(int send);

private:
    ABGroups _groups;
    std::array<double, mixer_protocol::kSendCount> _crossfades;
};

#pragma once
// The curve editor's top row: reset, the link toggle and the four channel buttons Y, R, G, B.

#include "colour/tone_curve_protocol.h"

#include <QWidget>

#include <array>

class LutRowButton;

class LutTopRow : public QWidget {
    Q_OBJECT
public:
    explicit LutTopRow(QWidget *parent = nullptr);

    // What the row shows: the lock, the current channel, the link hint.
    void showState(bool linked, CurveChannel current, bool linkHint);

    LutRowButton *resetButton() const { return _reset; }
    LutRowButton *linkButton() const { return _link; }
    LutRowButton *channelButton(CurveChannel channel) const { return _channels[size_t(channel)]; }

signals:
    void resetClicked();
    void linkClicked();
    void channelClicked(CurveChannel channel);

private:
    LutRowButton *_reset;
    LutRowButton *_link;
    std::array<LutRowButton *, 4> _channels{};
};

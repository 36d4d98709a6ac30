#pragma once
// The mixer: a heading row naming the four layer sources ("Send 1", "Send 2", "Send 3", "Return")
// over one row per send. It owns the mixer state, which lives and dies with it.

#include "mixer/mixer_timing.h"
#include "mixer_clock.h"

#include <QWidget>

#include <array>

class MixerRow;
class MixerState;

class MixerMatrix : public QWidget {
    Q_OBJECT
public:
    explicit MixerMatrix(MixerTiming timing = {}, QWidget *parent = nullptr);

    MixerState &state() const { return *_state; }
    MixerRow *row(int send) const { return _rows[std::size_t(send - 1)]; }
    // The heading's names and where their centres sit, in this widget's coordinates.
    QStringList headings() const;
    std::array<qreal, 4> headingCentres() const;

    void setClock(const MixerClock &clock);

private:
    class Heading;

    MixerState *_state;
    Heading *_heading;
    std::array<MixerRow *, 3> _rows{};
};

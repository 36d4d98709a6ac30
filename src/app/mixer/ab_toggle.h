#pragma once
// A mixer cell's two group buttons, "A" (blue) and "B" (orange). The cell's own group is filled
// with its colour; the others are dark with a grey outline, which a refused crossfade makes flash
// light yellow and fade back over the flash duration (ease-out).

#include "mixer/ab_groups.h"
#include "mixer/mixer_timing.h"
#include "mixer_clock.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class ABToggle : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonWidthPx = 34;
    static constexpr int kButtonHeightPx = 22;
    static constexpr int kGapPx = 6;
    // The outline reads yellowish while the flash is above this.
    static constexpr double kFlashVisible = 0.01;

    explicit ABToggle(std::function<void(ABGroup)> onTap = {}, MixerTiming timing = {}, QWidget *parent = nullptr);

    void setGroup(ABGroup group);
    ABGroup group() const { return _group; }
    void setClock(MixerClock clock) { _clock = std::move(clock); }

    // Starts the flash of the buttons not selected (the row's flash counter moved).
    void flash();
    // 1 when the flash starts, fading to 0 at its end (ease-out).
    double flashValue() const;
    bool isFlashing() const { return flashValue() > kFlashVisible; }
    // The outline of button g as painted now (none for the cell's own group).
    std::optional<QColor> outlineColor(ABGroup g) const;
    QRect buttonRect(ABGroup g) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void(ABGroup)> _onTap;
    MixerTiming _timing;
    MixerClock _clock = steadyMixerClock();
    ABGroup _group = ABGroup::none;
    std::optional<std::chrono::microseconds> _flashStart;
    QTimer _frames;
};

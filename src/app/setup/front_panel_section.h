#pragma once
// The "Front Panel" card's content: the brightness of the device's LEDs (a bound knob) and the lock
// of its front-panel buttons. Both are asked of the device once the card is first drawn and
// whenever a device connects, so the card shows the device's state, not its own defaults.

#include "binding/bound_knob_table.h"
#include "link/osc_value.h"

#include <QWidget>

class AppButton;
class AppContext;
class OpticalLeftText;
class OscRotaryKnob;

class FrontPanelSection : public QWidget {
    Q_OBJECT
public:
    static constexpr double kKnobSizePx = 48;
    static constexpr qreal kDefaultPageWidth = 1000; // when no page provides the grid

    explicit FrontPanelSection(AppContext &context, QWidget *parent = nullptr);
    ~FrontPanelSection() override;

    // The knob's row: no caption on the knob, the row's label beside it says what it is.
    static BoundKnobRow brightnessRow();

    bool isLocked() const { return _locked; }
    AppButton *lockButton() const { return _lockButton; }
    OscRotaryKnob *brightnessKnob() const { return _knob; }

    // What a press of the lock button does: shows and sends the opposite state.
    void toggleLock();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _onLockReport(const OscArgs &args);
    void _onLinkChanged();
    void _askDevice();
    void _showLocked(bool locked);
    void _applyTokens();

    AppContext &_context;
    bool _locked = false;
    bool _wasConnected = false;
    bool _drawn = false;
    OpticalLeftText *_label;
    OscRotaryKnob *_knob;
    AppButton *_lockButton;
};

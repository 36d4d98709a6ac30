#pragma once
// The analog decoder's adjustments on the return page: the timebase corrector switch, the
// data-enable and sync-slicing windows, the offsets, the sampling clock's phase, the anti-alias
// filter and the input gain. Every control talks to an absolute "/adv/…" address, whatever page
// segment the card sits in.

#include "controls/cards/labeled_card.h"

class AdcKnobGroup;
class AdcSwitch;
class QGraphicsOpacityEffect;
class ReturnTbcToggle;

class AdcAdjustmentsCard : public LabeledCard {
    Q_OBJECT
public:
    explicit AdcAdjustmentsCard(QWidget *parent = nullptr);

    ReturnTbcToggle *tbcToggle() const { return _tbc; }
    AdcKnobGroup *deWindow() const { return _deWindow; }
    AdcKnobGroup *syncWindow() const { return _syncWindow; }
    AdcKnobGroup *hOffset() const { return _hOffset; }
    AdcKnobGroup *vOffset() const { return _vOffset; }
    AdcKnobGroup *phase() const { return _phase; }
    AdcKnobGroup *cutoff() const { return _cutoff; }
    AdcKnobGroup *gains() const { return _gains; }
    AdcSwitch *dll() const { return _dll; }
    AdcSwitch *antiAlias() const { return _antiAlias; }
    AdcSwitch *agc() const { return _agc; }
    // The gain knobs' opacity: dimmed while the automatic gain control drives them.
    qreal gainOpacity() const;

private:
    ReturnTbcToggle *_tbc;
    AdcKnobGroup *_deWindow;
    AdcKnobGroup *_syncWindow;
    AdcKnobGroup *_hOffset;
    AdcKnobGroup *_vOffset;
    AdcKnobGroup *_phase;
    AdcKnobGroup *_cutoff;
    AdcKnobGroup *_gains;
    AdcSwitch *_dll;
    AdcSwitch *_antiAlias;
    AdcSwitch *_agc;
    QGraphicsOpacityEffect *_gainFade;
};

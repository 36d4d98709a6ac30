#pragma once
// The "DAC" card of a send page: the registers of the send's video DAC in panels, built from the
// DAC tables. Place it inside the send's DAC segment (dac/<n>); the colour-space wheels take that
// segment as their base. DTG2's line-type table is built the first time it is revealed.

#include "controls/cards/labeled_card.h"

class CscWheels;
class ExpandButton;

class DacCard : public LabeledCard {
    Q_OBJECT
public:
    explicit DacCard(QWidget *parent = nullptr);

    CscWheels *cscWheels() const { return _csc; }
    ExpandButton *lineTypesButton() const { return _lineTypesButton; }
    // The line-type table; null until first revealed.
    QWidget *lineTypes() const { return _lineTypes; }
    // How long the pointer rests on a control before its tooltip shows (tests shorten it).
    void setToolTipDelayMs(int ms);

private:
    QWidget *_colorSpacePanel();
    QWidget *_dtg2Panel();
    void _revealLineTypes(bool shown);

    int _toolTipDelayMs;
    CscWheels *_csc = nullptr;
    ExpandButton *_lineTypesButton = nullptr;
    QWidget *_lineTypesBox = nullptr; // holds the table once built
    QWidget *_lineTypes = nullptr;
};

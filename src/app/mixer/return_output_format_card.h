#pragma once
// The return path's output format: what the device produces (resolution and frame rate, read-only)
// on the left third, and the three format choices on the right. Its controls take their addresses
// from the segment around the card (the return page's "output").

#include "controls/cards/labeled_card.h"

class ReturnOutputControls : public QWidget {
    Q_OBJECT
public:
    explicit ReturnOutputControls(QWidget *parent = nullptr);
};

class ReturnOutputFormatCard : public LabeledCard {
    Q_OBJECT
public:
    explicit ReturnOutputFormatCard(QWidget *parent = nullptr);
};

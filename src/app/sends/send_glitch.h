#pragma once
// The glitch stage of a send: its panels in three rows on the card's 12 columns (frame buffer and
// mirror; memory and genlock; planes, roll, output mux and pixel bus). Place it inside its send's
// segment (send/<n>); every leaf is below "glitch/".

#include <QWidget>

class BitSwapControl;

class SendGlitch : public QWidget {
    Q_OBJECT
public:
    explicit SendGlitch(QWidget *parent = nullptr);

    BitSwapControl *bitSwap() const { return _bitSwap; }

private:
    BitSwapControl *_bitSwap;
};

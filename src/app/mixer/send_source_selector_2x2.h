#pragma once
// Send n's source selector on its own cell of the mixer: the 2 x 2 choice inside the address
// segment "send/<n>/input", bound to "/send/<n>/input" on a page without segments of its own.

#include <QWidget>

class Selector2x2Inner;

class SendSourceSelector2x2 : public QWidget {
    Q_OBJECT
public:
    explicit SendSourceSelector2x2(int send, QWidget *parent = nullptr);

    Selector2x2Inner *inner() const { return _inner; }

private:
    Selector2x2Inner *_inner;
};

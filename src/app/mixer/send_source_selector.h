#pragma once
// The "Input Source" card's content for a send: its selector inside the address segment "input",
// so inside the send page's "send/<n>" it is bound to "/send/<n>/input".

#include <QWidget>

class SelectorInner;

class SendSourceSelector : public QWidget {
    Q_OBJECT
public:
    explicit SendSourceSelector(QWidget *parent = nullptr);

    SelectorInner *inner() const { return _inner; }

private:
    SelectorInner *_inner;
};

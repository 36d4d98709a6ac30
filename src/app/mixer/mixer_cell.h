#pragma once
// One cell of a mixer row: the send's own source selector in a thin white frame, or a layer's
// controls on a faint amber tint, with the cell's A/B buttons under it.

#include <QWidget>

class ABToggle;

class MixerCell : public QWidget {
    Q_OBJECT
public:
    MixerCell(QWidget *content, ABToggle *toggle, bool ownSend, QWidget *parent = nullptr);

    QWidget *content() const { return _content; }
    ABToggle *toggle() const { return _toggle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_content;
    ABToggle *_toggle;
    bool _ownSend;
};

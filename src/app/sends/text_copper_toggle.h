#pragma once
// The colour-cycling ("copper") switch of a text region: a small rainbow button that sends 1 or 0
// to the region's "copper". The device never reports it, so it starts off whatever the device
// holds. Place it inside the region's segments.

#include <QWidget>

class TextCopperToggle : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSizePx = 34;

    explicit TextCopperToggle(QWidget *parent = nullptr);

    bool isOn() const { return _on; }

    QSize sizeHint() const override { return {kSizePx, kSizePx}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void _showState();

    bool _on = false;
    bool _hovered = false;
};

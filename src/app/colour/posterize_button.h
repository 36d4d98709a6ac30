#pragma once
// The "Posterize" button at the plot's bottom right: a column icon and the label, filled amber
// while posterize is on.

#include <QAbstractButton>

class PosterizeButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeightPx = 26;

    explicit PosterizeButton(QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return _on; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _on = false;
};

#pragma once
// A 1-px line in a 20-px band that fades in over the first 18 % of its width and out over the last.

#include <QWidget>

class FadedDivider : public QWidget {
public:
    static constexpr int kBandHeight = 20;
    static constexpr qreal kFadeFraction = 0.18;

    explicit FadedDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

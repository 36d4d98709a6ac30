#pragma once
// A 12 px progress bar in an inset well: the amber fill grows from the left to the given fraction,
// easing out over 150 ms from where it was.

#include <QVariantAnimation>
#include <QWidget>

class StyledProgressBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 12;
    static constexpr int kAnimationMs = 150;

    explicit StyledProgressBar(QWidget *parent = nullptr);

    // Clamped to 0..1.
    void setFraction(double fraction);
    double fraction() const { return _target; }
    double shownFraction() const { return _shown; }

    QSize sizeHint() const override { return {200, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _target = 0;
    double _shown = 0;
    QVariantAnimation _animation;
};

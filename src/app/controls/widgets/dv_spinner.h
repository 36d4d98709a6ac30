#pragma once
// The waiting indicator: the product mark drawing itself over and over, 2.2 s per cycle. The phase
// can be fixed, which stops the clock (for screenshots and tests).

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <optional>

class DvSpinner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 2200;
    static constexpr qreal kWidth = 84;
    static constexpr qreal kHeight = 50.4;
    static constexpr int kFrameMs = 16;

    explicit DvSpinner(QWidget *parent = nullptr);

    // Fixes the phase t (0..1); std::nullopt lets it run again from the clock.
    void setPhase(std::optional<qreal> t);
    qreal phase() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::optional<qreal> _fixed;
    QElapsedTimer _clock;
    QTimer _frames;
};

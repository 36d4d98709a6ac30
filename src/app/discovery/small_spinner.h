#pragma once
// A small busy indicator for tight places (the address field, a status line): an amber arc turning
// once per 0.9 s. Runs only while visible; the phase can be fixed for screenshots and tests.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <optional>

class SmallSpinner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 900;
    static constexpr int kFrameMs = 16;

    explicit SmallSpinner(int size = 16, QWidget *parent = nullptr);

    void setPhase(std::optional<qreal> t);
    bool isRunning() const { return _frames.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    qreal _phase() const;

    std::optional<qreal> _fixed;
    QElapsedTimer _clock;
    QTimer _frames;
};

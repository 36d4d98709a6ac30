#pragma once
// One row of a colour-space matrix as a wheel: the opponent-axis disc at the row's grey-axis gain
// with the row's colour as a dot, and that gain on the arc around it. Dragging reports the row the
// pointer makes; the owner decides what the row becomes.

#include "colour/csc_wheel_math.h"
#include "colour/opponent_wheel_cache.h"

#include <QWidget>

class HoverToolTip;

class CscWheel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToolTipDelayMs = 400;

    // toolTip: shown after the pointer rests on the wheel for kToolTipDelayMs.
    explicit CscWheel(QString toolTip, QWidget *parent = nullptr);

    void setGains(const Gains &gains);
    const Gains &gains() const { return _gains; }
    csc_wheel::DragMode dragMode() const { return _mode; }
    QString toolTipText() const { return _toolTip; }
    void setToolTipDelayMs(int ms);
    // The disc images made so far.
    int discGenerations() const { return _disc.generations(); }

    QSize sizeHint() const override;

signals:
    // The row under the pointer, on the press and on every move of a drag.
    void dragged(const Gains &gains);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPointF _fromCentre(QPointF position) const;
    void _dragTo(QPointF position);

    Gains _gains{1, 1, 1};
    csc_wheel::DragMode _mode = csc_wheel::DragMode::none;
    OpponentWheelCache _disc;
    QString _toolTip;
    HoverToolTip *_hover;
};

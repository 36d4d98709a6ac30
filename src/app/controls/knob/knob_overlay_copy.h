#pragma once
// The copy of a knob in its drag overlay: it lies exactly over the knob, looks the same, hosts the
// centre editor while the knob is pinned and hands every pointer event on to the knob.

#include <QPointer>
#include <QWidget>

class RotaryKnob;

class KnobOverlayCopy : public QWidget {
    Q_OBJECT
public:
    KnobOverlayCopy(RotaryKnob *knob, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPointer<RotaryKnob> _knob;
};

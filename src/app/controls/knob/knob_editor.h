#pragma once
// The text field over a knob's read-out while a number is typed into it: takes only digits, '.',
// '+' and '-', commits on Return or focus loss, cancels on Escape (which it consumes), and passes a
// double tap on to the knob, which pins or unpins it.

#include <QLineEdit>

class KnobEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit KnobEditor(QWidget *parent = nullptr);

signals:
    void commitRequested();
    void cancelRequested();
    void doubleTapped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

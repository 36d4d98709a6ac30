#pragma once
// An explanation attached to a whole control: shown once the pointer has rested anywhere on the
// control for a delay, gone when it leaves or presses. The control keeps all of its events.

#include <QObject>
#include <QString>

class HoverToolTip;
class QWidget;

class ControlToolTip : public QObject {
    Q_OBJECT
public:
    ControlToolTip(QWidget *control, QString text, int delayMs);

    QString text() const { return _text; }
    void setDelayMs(int ms);

    // The explanation of widget, or of the nearest widget around it that has one; empty when none.
    static QString textFor(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_control;
    QString _text;
    HoverToolTip *_hover;
};

#pragma once
// An on/off decoder setting: a caption over a lamp. A tap flips it and sends the device's own "on"
// integer (1, or 15 for the anti-alias filter) or 0; any non-zero number it reports is on.

#include "binding/osc_binding.h"

#include <QWidget>

class NeumorphicCheckbox;
class QLabel;

class AdcSwitch : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kLampPx = 22;

    AdcSwitch(QString caption, int onValue, bool initial = false, QWidget *parent = nullptr);

    bool isOn() const { return _on; }
    QString caption() const { return _caption; }
    // Where a tap lands on the lamp, in this widget's coordinates.
    QPoint lampCenter() const;
    OscBinding &binding() { return *_binding; }

    QSize sizeHint() const override;

signals:
    // The switch changed, by a tap or a report.
    void changed(bool on);

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    OscStatus _onOscMessage(const OscArgs &args);
    void _set(bool on);
    void _applyTokens();

    QString _caption;
    int _onValue;
    bool _on = false;
    QLabel *_label;
    NeumorphicCheckbox *_lamp;
    OscBinding *_binding;
};

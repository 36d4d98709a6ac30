#pragma once
// "Genlock Sends to Return": whether the sends lock to the return's timing. Amber while on; it can
// be pressed only while the return takes its sync from elsewhere than the sends. A tap toggles it
// and sends the new state; only boolean reports are taken.

#include "binding/osc_binding.h"

#include <QWidget>

class AppButton;

class GenlockButton : public QWidget {
    Q_OBJECT
public:
    explicit GenlockButton(QWidget *parent = nullptr);

    bool isOn() const { return _on; }
    // Enabled unless mode is "locked".
    void setSyncMode(const QString &mode);
    bool isUsable() const;
    AppButton *button() const { return _button; }
    OscBinding &binding() { return *_binding; }

private:
    OscStatus _onOscMessage(const OscArgs &args);
    void _set(bool on);

    bool _on = false;
    AppButton *_button;
    OscBinding *_binding;
};

#pragma once
// Warns on send 1's rotation panel that turning it will take send 3 off the air: shown while send 3
// is fed by a connected input that shares send 1's frame store.

#include "sends/rotation_lockout.h"

#include <QObject>

class Panel;

class RotationWarning : public QObject {
    Q_OBJECT
public:
    // Lives as long as the panel; follows the device once the panel is placed.
    explicit RotationWarning(Panel *panel);

    bool isShown() const { return _state.warningShown(); }

private:
    void _show();

    Panel *_panel;
    rotation_lockout::State _state;
};

#pragma once
// The cover over the send-3 page while send 1 is rotated and send 3 is fed by a connected input:
// the device has disabled send 3, so its page is greyed out, takes no pointer input, and says why.

#include "sends/rotation_lockout.h"

#include <QWidget>

class QScrollArea;

class RotationLockoutOverlay : public QWidget {
    Q_OBJECT
public:
    // Covers the page's visible area for as long as the page lives.
    explicit RotationLockoutOverlay(QScrollArea *page);

    bool isLockedOut() const { return _state.lockoutShown(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void _update();

    QScrollArea *_page;
    rotation_lockout::State _state;
};

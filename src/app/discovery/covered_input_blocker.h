#pragma once
// Keeps keyboard and pointer input away from the widgets a cover lies over: while the cover is
// visible, input addressed to a widget of the cover's parent that lies (partly) under the cover is
// dropped, and focus held by one of them is taken away. Widgets beside the cover (the rail) and
// other windows (popups, dialogs) are left alone.

#include <QObject>
#include <QPointer>
#include <QWidget>

class CoveredInputBlocker : public QObject {
    Q_OBJECT
public:
    explicit CoveredInputBlocker(QWidget *cover);
    ~CoveredInputBlocker() override;

    // True when input to target would be dropped now.
    bool blocks(const QWidget *target) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _setActive(bool active);

    QPointer<QWidget> _cover;
    bool _active = false;
};

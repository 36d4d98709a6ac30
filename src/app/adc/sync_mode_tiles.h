#pragma once
// Where the return takes its sync from, as three tiles: locked to the sends, component (sync on
// Y/G) or external H/V. A tap sends the tile's mode; the chosen tile is the mode the device reports.

#include "binding/osc_binding.h"

#include <QList>
#include <QWidget>

class SyncModeTile;

class SyncModeTiles : public QWidget {
    Q_OBJECT
public:
    explicit SyncModeTiles(QWidget *parent = nullptr);

    // In lower case, as reported; "locked" until the device says otherwise.
    QString mode() const { return _mode; }
    QList<SyncModeTile *> tiles() const { return _tiles; }
    OscBinding &binding() { return *_binding; }

signals:
    void modeChanged(const QString &mode);

protected:
    bool event(QEvent *event) override;

private:
    OscStatus _onOscMessage(const OscArgs &args);
    void _setMode(const QString &mode);

    QString _mode;
    QList<SyncModeTile *> _tiles;
    OscBinding *_binding;
};

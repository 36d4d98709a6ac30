#pragma once
// The system page's "Return Sync" card: the return's sync source as three tiles, and below them
// whether the sends are genlocked to the return. Both talk to absolute addresses.

#include "controls/cards/labeled_card.h"

class GenlockButton;
class SyncModeTiles;

class SyncSettingsSection : public QWidget {
    Q_OBJECT
public:
    explicit SyncSettingsSection(QWidget *parent = nullptr);

    SyncModeTiles *tiles() const { return _tiles; }
    GenlockButton *genlock() const { return _genlock; }

protected:
    bool event(QEvent *event) override;

private:
    SyncModeTiles *_tiles;
    GenlockButton *_genlock;
};

class ReturnSyncCard : public LabeledCard {
    Q_OBJECT
public:
    explicit ReturnSyncCard(QWidget *parent = nullptr);

    SyncSettingsSection *section() const { return _section; }

private:
    SyncSettingsSection *_section;
};

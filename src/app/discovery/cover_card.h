#pragma once
// The card the disconnected cover's panels are drawn on: a dialog card no wider than asked, with a
// title row (network icon and title) above the panel's own content.

#include "controls/grid/card.h"

class QHBoxLayout;
class QVBoxLayout;

class CoverCard : public Card {
    Q_OBJECT
public:
    static constexpr qreal kTitlePx = 20;

    CoverCard(const QString &title, int maxPanelWidth, QWidget *parent = nullptr);

    QVBoxLayout *body() const { return _body; }
    // A row holding this card in its middle, as wide as the card may be when there is room.
    QHBoxLayout *centredRow();

private:
    QVBoxLayout *_body;
};

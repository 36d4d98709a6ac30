/*
 * Stacks cards vertically with no outer margins, 2u apart, taking the gap from the grid tokens at
 * construction and again after each token-refreshing event.
 */
#include "card_column.h"

#include "controls/grid_tokens.h"

#include <QEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr qreal kGapU = 2;
}

CardColumn::CardColumn(QWidget *parent) : QWidget(parent), _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _applyTokens();
}

void CardColumn::addCard(QWidget *card)
{
    _layout->addWidget(card);
}

void CardColumn::addStretch()
{
    _layout->addStretch(1);
}

void CardColumn::_applyTokens()
{
    // With u = 6.3 the gap is 12.6, which rounds to 13 px.
    const int gap = int(std::lround(kGapU * GridTokens::of(this).u()));
    if (_layout->spacing() != gap) // setting it re-asks for a layout, even when unchanged
        _layout->setSpacing(gap);
}

bool CardColumn::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

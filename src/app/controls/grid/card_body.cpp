/*
 * Pads content by one grid unit, rounded, on the left and right and by a set top distance, with no
 * bottom margin. The padding is recomputed on events that refresh grid tokens.
 */
#include "card_body.h"

#include "controls/grid_tokens.h"

#include <QEvent>
#include <QVBoxLayout>

#include <cmath>

CardBody::CardBody(QWidget *content, qreal top, QWidget *parent)
    : QWidget(parent), _layout(new QVBoxLayout(this)), _top(top)
{
    _layout->setSpacing(0);
    setContent(content);
    _applyTokens();
}

void CardBody::setContent(QWidget *content)
{
    // Passing the current content does nothing; any other value, null included, deletes the old
    // content first.
    if (_content == content)
        return;
    delete _content;
    _content = content;
    if (content)
        _layout->addWidget(content);
}

void CardBody::setTop(qreal top)
{
    _top = top;
    _applyTokens();
}

void CardBody::_applyTokens()
{
    const int side = int(std::lround(GridTokens::of(this).u()));
    const QMargins margins(side, int(std::lround(_top)), side, 0);
    if (_layout->contentsMargins() != margins)
        _layout->setContentsMargins(margins);
}

bool CardBody::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

/*
 * Computes the page grid's unit from a width, and the text styles derived from that unit, and lets
 * widgets find the tokens of their nearest GridProvider ancestor. A provider recomputes u when it
 * is resized, unless a page width was set. When u really changes, it asks every descendant to
 * measure itself again, and the layout requests that follow are among the events after which views
 * re-read their tokens.
 */
#include "grid_tokens.h"

#include "controls/theme_palette.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

namespace {

template <typename T>
const T *enclosing(const QWidget *widget)
{
    // The search starts at the widget itself, so a provider reads its own tokens.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *found = qobject_cast<const T *>(w))
            return found;
    }
    return nullptr;
}

} // namespace

bool refreshesGridTokens(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::ParentChange:
        return true;
    default:
        return false;
    }
}

GridTokens GridTokens::forWidth(qreal pageWidth)
{
    // u is 1% of the width, bounded: 800 px gives 8, 400 px gives 6 and 3000 px gives 20.
    return GridTokens(std::clamp(pageWidth * 0.01, 6.0, 20.0));
}

GridTokens GridTokens::of(const QWidget *widget, qreal defaultWidth)
{
    if (const auto *provider = enclosing<GridProvider>(widget))
        return provider->tokens();
    return forWidth(defaultWidth);
}

bool GridTokens::isProvided(const QWidget *widget)
{
    return enclosing<GridProvider>(widget) != nullptr;
}

TextStyle GridTokens::textLabel() const
{
    return {.size = 1.1 * _u, .color = theme::textLabel, .letterSpacing = 0.0231 * _u + 0.05};
}

TextStyle GridTokens::textCaption() const
{
    return {.size = 0.9 * _u, .color = theme::textMuted, .letterSpacing = 0.0189 * _u + 0.1};
}

TextStyle GridTokens::textPanelTitle() const
{
    // The letter spacing grows with the size; at u = 10 it is 0.81 + 0.189 = 0.999 px.
    return {.size = 0.9 * _u, .color = theme::textMuted, .letterSpacing = 0.09 * 0.9 * _u + 0.0189 * _u};
}

TextStyle GridTokens::textHeading() const
{
    return {.size = 1.4 * _u, .color = Qt::white, .letterSpacing = 0.0294 * _u + 0.1};
}

TextStyle GridTokens::textTitle() const
{
    return {.size = 2 * _u, .color = Qt::white, .letterSpacing = 0.042 * _u + 0.15};
}

TextStyle GridTokens::textValue() const
{
    return textLabel().withColor(theme::textBright);
}

TextStyle GridTokens::textBody() const
{
    TextStyle style = textLabel().withColor(theme::textBody);
    style.lineHeight = 1.45;
    return style;
}

GridProvider::GridProvider(QWidget *parent) : QWidget(parent) {}

void GridProvider::setPageWidth(qreal width)
{
    _fixedWidth = width;
    _apply(GridTokens::forWidth(width));
}

void GridProvider::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_fixedWidth <= 0)
        _apply(GridTokens::forWidth(event->size().width()));
}

void GridProvider::_apply(GridTokens tokens)
{
    // An unchanged u does nothing, so resizes that keep the clamp at 6 or at 20 do not make
    // descendants lay out again.
    if (tokens == _tokens)
        return;
    _tokens = tokens;
    // Views read the tokens when they lay out and paint, so a change of u only has to reach them.
    const auto descendants = findChildren<QWidget *>();
    for (QWidget *w : descendants)
        w->updateGeometry();
    update();
    emit tokensChanged();
}

const GridGutterProvider *GridGutterProvider::of(const QWidget *widget)
{
    return enclosing<GridGutterProvider>(widget);
}

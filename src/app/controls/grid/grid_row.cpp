/*
 * Arranges visible children side by side by hand. _columns splits a width into rectangles by span,
 * with gutters between them; heightForWidth takes the tallest of these, and _place applies them at
 * the current width. The gutter comes from grid tokens above the row, else from an enclosing
 * gutter provider, else from a fraction of the width.
 */
#include "grid_row.h"

#include "controls/grid_tokens.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

GridRow::GridRow(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void GridRow::addChild(QWidget *child, int span)
{
    child->setParent(this);
    _items.push_back({child, std::max(span, 1)});
    child->show();
    updateGeometry();
    _place();
}

void GridRow::setStretch(bool stretch)
{
    _stretch = stretch;
    _place();
}

qreal GridRow::gutter(qreal width) const
{
    if (GridTokens::isProvided(this))
        return GridTokens::of(this).gutter();
    if (const GridGutterProvider *provider = GridGutterProvider::of(this))
        return provider->gutter();
    return width * kFallbackGutterFraction;
}

std::vector<GridRow::Item> GridRow::_visibleItems() const
{
    std::vector<Item> out;
    for (const Item &item : _items) {
        if (item.widget && !item.widget->isHidden())
            out.push_back(item);
    }
    return out;
}

int GridRow::_heightFor(const QWidget *child, int width)
{
    const int wanted = child->hasHeightForWidth() ? child->heightForWidth(width) : child->sizeHint().height();
    // A child never gets less than its minimum height or its minimum size hint, even when it asks
    // for less.
    return std::max({wanted, child->minimumHeight(), child->minimumSizeHint().height()});
}

std::vector<QRect> GridRow::_columns(int width) const
{
    const std::vector<Item> items = _visibleItems();
    std::vector<QRect> out;
    if (items.empty() || width <= 0)
        return out;
    // A lone child takes the whole width, whatever its span.
    if (items.size() == 1) {
        out.emplace_back(0, 0, width, _heightFor(items.front().widget, width));
        return out;
    }
    int spans = 0;
    for (const Item &item : items)
        spans += item.span;
    const qreal gap = gutter(width);
    // Width left after the gutters, then split by span: with a width of 1000, a gutter of 20 and
    // spans 4 and 8, shared is 980 and the children get about 326.7 and 653.3.
    const qreal shared = std::max<qreal>(0, width - gap * qreal(items.size() - 1));
    // Edges are rounded from exact positions, so rounding never accumulates along the row.
    qreal x = 0;
    for (const Item &item : items) {
        const qreal w = shared * item.span / spans;
        const int left = int(std::lround(x));
        // In that example the second child spans lround(346.7) = 347 to 1000, so the last edge
        // lands exactly on the width.
        const int right = int(std::lround(x + w));
        out.emplace_back(left, 0, right - left, _heightFor(item.widget, right - left));
        x += w + gap;
    }
    return out;
}

int GridRow::heightForWidth(int width) const
{
    int tallest = 0;
    for (const QRect &r : _columns(width))
        tallest = std::max(tallest, r.height());
    return tallest;
}

QSize GridRow::sizeHint() const
{
    int width = 0;
    for (const Item &item : _visibleItems())
        width += item.widget->sizeHint().width();
    width = std::max(width, 1);
    return {width, heightForWidth(width)};
}

QSize GridRow::minimumSizeHint() const
{
    return {0, 0};
}

void GridRow::_place()
{
    const std::vector<Item> items = _visibleItems();
    std::vector<QRect> columns = _columns(width());
    // With no width, or no visible child, every visible child collapses to an empty rectangle at
    // the origin.
    if (columns.empty()) {
        for (const Item &item : items)
            item.widget->setGeometry(0, 0, 0, 0);
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        QRect r = columns[i];
        if (_stretch)
            r.setHeight(std::max(height(), heightForWidth(width())));
        items[i].widget->setGeometry(r);
    }
}

bool GridRow::event(QEvent *event)
{
    // A child that changed its size hint, or new grid tokens, ask for a new arrangement.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        _place();
    } else if (event->type() == QEvent::Show) {
        _place(); // the unit may have changed while hidden
    } else if (event->type() == QEvent::ChildRemoved) {
        // A removed child can change the row's size, so the parent is asked to measure it again.
        updateGeometry();
    }
    return QWidget::event(event);
}

void GridRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _place();
}

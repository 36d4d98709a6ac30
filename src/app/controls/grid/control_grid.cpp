/*
 * Places controls in rows of equal-width columns by hand. _cells computes each control's rectangle
 * for a given width, heightForWidth and sizeHint measure from those rectangles, and _place applies
 * them at the current width. Controls are held by guarded pointers and nulls are skipped, so a
 * deleted control drops out and the later ones move up one cell.
 */
#include "control_grid.h"

#include "controls/grid_tokens.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {

// Padding on each side of a control inside its column, and room between rows, in grid units.
constexpr qreal kCellPaddingU = 0.25;
constexpr qreal kRowGapU = 1;

// The size a control asks for, within the limits set on it (a fixed size counts as its wish).
QSizeF wantedSize(const QWidget *control)
{
    const QSize hint = control->sizeHint().expandedTo(control->minimumSize()).boundedTo(control->maximumSize());
    return hint.expandedTo(QSize(1, 1));
}

} // namespace

// A column count below 1 becomes 1, so the divisions in rowCount and _cells stay defined.
ControlGrid::ControlGrid(int columns, QWidget *parent) : QWidget(parent), _columns(std::max(columns, 1)) {}

void ControlGrid::addControl(QWidget *control)
{
    control->setParent(this);
    _items.emplace_back(control);
    control->show();
    updateGeometry();
    _place();
}

std::vector<QWidget *> ControlGrid::_controls() const
{
    std::vector<QWidget *> out;
    for (const QPointer<QWidget> &item : _items) {
        if (item)
            out.push_back(item);
    }
    return out;
}

int ControlGrid::rowCount() const
{
    const int n = int(_controls().size());
    // Ceiling division: 7 controls in 3 columns give (7 + 2) / 3 = 3 rows.
    return (n + _columns - 1) / _columns;
}

std::vector<QRect> ControlGrid::_cells(int width) const
{
    const std::vector<QWidget *> controls = _controls();
    std::vector<QRect> out;
    const qreal u = GridTokens::of(this).u();
    const qreal columnWidth = qreal(std::max(width, 0)) / _columns;
    // Room left for a control after 0.25u of padding on each side; with a width of 300, 3 columns
    // and u = 12, it is 100 - 6 = 94.
    const qreal room = std::max<qreal>(0, columnWidth - 2 * kCellPaddingU * u);
    qreal top = 0;
    for (size_t rowStart = 0; rowStart < controls.size(); rowStart += size_t(_columns)) {
        const size_t rowEnd = std::min(controls.size(), rowStart + size_t(_columns));
        std::vector<QSizeF> sizes;
        qreal rowHeight = 0;
        for (size_t i = rowStart; i < rowEnd; ++i) {
            const QSizeF hint = wantedSize(controls[i]);
            // Only controls wider than room shrink, and both dimensions shrink by the same factor:
            // a 188x40 control in 94 px of room becomes 94x20.
            const qreal scale = hint.width() > room ? room / hint.width() : 1.0;
            sizes.push_back(hint * scale);
            rowHeight = std::max(rowHeight, sizes.back().height());
        }
        for (size_t i = rowStart; i < rowEnd; ++i) {
            const QSizeF size = sizes[i - rowStart];
            const qreal column = qreal(i - rowStart);
            // A short last row keeps its controls in the leftmost columns.
            const qreal x = column * columnWidth + (columnWidth - size.width()) / 2;
            out.emplace_back(int(std::lround(x)), int(std::lround(top)), int(std::lround(size.width())),
                             int(std::lround(size.height())));
        }
        // The next row starts below the tallest control of this row, plus a 1u gap.
        top += rowHeight + kRowGapU * u;
    }
    return out;
}

int ControlGrid::heightForWidth(int width) const
{
    int bottom = 0;
    for (const QRect &r : _cells(width))
        bottom = std::max(bottom, r.bottom() + 1);
    return bottom;
}

QSize ControlGrid::sizeHint() const
{
    int widest = 0;
    for (QWidget *control : _controls())
        widest = std::max(widest, int(std::ceil(wantedSize(control).width())));
    const qreal u = GridTokens::of(this).u();
    const int width = int(std::ceil(_columns * (widest + 2 * kCellPaddingU * u)));
    return {width, heightForWidth(width)};
}

QSize ControlGrid::minimumSizeHint() const
{
    // A zero minimum lets the parent squeeze the grid; the controls then shrink to fit.
    return {0, 0};
}

void ControlGrid::_place()
{
    const std::vector<QWidget *> controls = _controls();
    const std::vector<QRect> cells = _cells(width());
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i]->setGeometry(cells[i]);
}

bool ControlGrid::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        _place();
    } else if (event->type() == QEvent::Show) {
        _place(); // the unit may have changed while hidden
    }
    return QWidget::event(event);
}

void ControlGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _place();
}

/*
 * Draws the log as a virtual list: the scroll bar's range is the model's row count times the row
 * height, and only rows inside the dirty rectangle are painted. The model's following flag ties
 * scrolling together. User scrolls set it from the distance to the bottom, and refresh, resize and
 * show keep a following view pinned to the bottom. A view that is not following is shifted up when
 * old rows are dropped. Hover drives the tooltip, highlight and cursor. A press and release on the
 * same target toggles a group or emits the cell's text or raw bytes.
 */
#include "osc_log_list_view.h"

#include "hover_tool_tip.h"
#include "osc_log_row_painter.h"

#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

QString scrollBarStyle()
{
    return QStringLiteral(R"(
QScrollBar:vertical { background: %1; width: 8px; margin: 0; }
QScrollBar::handle:vertical { background: %2; border-radius: 4px; min-height: 24px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)")
        .arg(theme::css(theme::oscLog::background), theme::css(theme::slider::thumb));
}

// Groups of fewer than two entries get no toggle. A collapsed group shows expand; an expanded
// group shows collapse on its first row and a strip on the rest.
OscLogRowPainter::Toggle toggleOf(const OscLogModel &model, OscLogModel::Row ref)
{
    if (model.groupSize(ref.group) < 2)
        return OscLogRowPainter::Toggle::none;
    if (!model.isExpanded(ref.group))
        return OscLogRowPainter::Toggle::expand;
    return ref.index == 0 ? OscLogRowPainter::Toggle::collapse : OscLogRowPainter::Toggle::strip;
}

} // namespace

OscLogListView::OscLogListView(OscLogModel &model, QWidget *parent)
    : QAbstractScrollArea(parent), _model(model), _toolTip(new HoverToolTip(viewport()))
{
    setFrameShape(QFrame::NoFrame);
    // Always there, so the columns never jump when the list first overflows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setStyleSheet(scrollBarStyle());
    viewport()->setMouseTracking(true);
    setLook(OscLogLook::forUnit(12));

    // The animation runs progress from 0 to 1. Each step turns progress into a position toward the
    // current bottom.
    _scroll.setStartValue(0.0);
    _scroll.setEndValue(1.0);
    _scroll.setDuration(kScrollMs);
    _scroll.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_scroll, &QVariantAnimation::valueChanged, this, [this](const QVariant &t) { _onScrollStep(t.toReal()); });
    // On finishing, the view snaps to the exact bottom, in case rows arrived after the last step,
    // and resumes following.
    connect(&_scroll, &QVariantAnimation::finished, this, [this] {
        _setValueQuietly(_maximum());
        _model.setFollowing(true);
    });
    // Only scroll bar changes made outside _setValueQuietly and refresh count as user scrolls.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!_programmaticScroll)
            _onUserScroll();
    });
    // Drops are counted until the next refresh, which shifts the view by them once.
    connect(&_model, &OscLogModel::rowsDroppedAtTop, this, [this](int rows) { _droppedRows += rows; });
    // While hidden the rows are not laid out at all; showing lays them out once.
    connect(&_model, &OscLogModel::changed, this, [this] {
        if (isVisible())
            refresh();
    });
}

void OscLogListView::setLook(const OscLogLook &look)
{
    _look = look;
    if (isVisible())
        refresh();
}

void OscLogListView::setToolTipDelayMs(int ms) { _toolTip->setDelayMs(ms); }

int OscLogListView::_maximum() const
{
    // For example, 100 rows of 20 px in a 300 px viewport give a maximum of 1700. A list shorter
    // than the viewport gives 0.
    return qMax(0, _model.rowCount() * _look.rowHeight - viewport()->height());
}

void OscLogListView::refresh()
{
    QScrollBar *bar = verticalScrollBar();
    const int maximum = _maximum();
    int value = bar->value();
    // A view that stays put keeps showing the same rows when the oldest ones go.
    if (!_model.isFollowing() && !isScrollingToBottom())
        value -= _droppedRows * _look.rowHeight;
    _droppedRows = 0;
    // Setting the range can clamp the value and emit valueChanged; the flag keeps these changes
    // from counting as user scrolls.
    _programmaticScroll = true;
    bar->setRange(0, maximum);
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(_look.rowHeight);
    bar->setValue(qBound(0, value, maximum));
    _programmaticScroll = false;
    // Rows that went away (a filter, a clear) can leave the view at the bottom.
    if (!_model.isFollowing() && !isScrollingToBottom() && bar->value() >= maximum - kFollowSlackPx)
        _model.setFollowing(true);
    viewport()->update();
}

void OscLogListView::scrollToBottom(bool animated)
{
    // Jumps at once when animation is off, the duration is zero, or the view is already at the
    // bottom, and starts following right away.
    if (!animated || _scroll.duration() == 0 || verticalScrollBar()->value() >= _maximum()) {
        _scroll.stop();
        _setValueQuietly(_maximum());
        _model.setFollowing(true);
        return;
    }
    if (isScrollingToBottom())
        return; // the running animation heads for the bottom as it is now
    // The start position is kept so each step can interpolate from it.
    _scrollFrom = verticalScrollBar()->value();
    _scroll.start();
}

// Each step aims at the current bottom, so entries arriving during the animation are reached too.
void OscLogListView::_onScrollStep(qreal progress)
{
    const int maximum = _maximum();
    // For example, going from 400 toward a maximum of 1000, progress 0.5 gives 700. If the maximum
    // grows mid-run, later steps follow the new value.
    _setValueQuietly(qRound(_scrollFrom + (maximum - _scrollFrom) * progress));
}

void OscLogListView::_setValueQuietly(int value)
{
    _programmaticScroll = true;
    verticalScrollBar()->setValue(value);
    _programmaticScroll = false;
}

void OscLogListView::_onUserScroll()
{
    _scroll.stop();
    // Landing within kFollowSlackPx of the bottom resumes following; any scroll further up stops
    // it. Any user scroll also cancels a running animation.
    _model.setFollowing(verticalScrollBar()->value() >= _maximum() - kFollowSlackPx);
}

QRect OscLogListView::rowRect(int row) const
{
    // Rows are placed in viewport coordinates, so rows scrolled above the top have negative y.
    return {0, row * _look.rowHeight - verticalScrollBar()->value(), viewport()->width(), _look.rowHeight};
}

QRect OscLogListView::cellRect(int row, int column) const
{
    const QRect r = rowRect(row);
    return OscLogColumns(r.width()).cell(OscLogColumns::Column(column), r.top(), r.height()).toAlignedRect();
}

QRect OscLogListView::toggleRect(int row) const
{
    const QRect r = rowRect(row);
    return OscLogColumns(r.width()).toggle(r.top(), r.height()).toAlignedRect();
}

int OscLogListView::rowAt(QPoint pos) const
{
    if (pos.y() < 0 || pos.y() >= viewport()->height())
        return -1;
    // For example, y 50 with scroll value 100 and 20 px rows gives row 7. Positions past the last
    // row give -1.
    const int row = (pos.y() + verticalScrollBar()->value()) / _look.rowHeight;
    return row < _model.rowCount() ? row : -1;
}

int OscLogListView::firstVisibleRow() const { return verticalScrollBar()->value() / _look.rowHeight; }

int OscLogListView::lastVisibleRow() const
{
    const int bottom = verticalScrollBar()->value() + viewport()->height() - 1;
    // With an empty model, this returns -1, so a loop from the first to the last visible row does
    // nothing.
    return qMin(_model.rowCount() - 1, bottom / _look.rowHeight);
}

void OscLogListView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), theme::oscLog::background);
    painter.setRenderHint(QPainter::Antialiasing);
    const OscLogColumns columns(viewport()->width());
    const OscLogRowPainter rows(_look, columns);
    const int offset = verticalScrollBar()->value();
    // Only rows that intersect the dirty rectangle are painted, so a hover repaint redraws one or
    // two rows.
    const int first = qMax(0, (event->rect().top() + offset) / _look.rowHeight);
    const int last = qMin(_model.rowCount() - 1, (event->rect().bottom() + offset) / _look.rowHeight);
    for (int row = first; row <= last; ++row) {
        const QRect rect = rowRect(row);
        const OscLogModel::Row ref = _model.rowAt(row);
        OscLogRowPainter::Row look;
        look.rect = rect;
        look.toggle = toggleOf(_model, ref);
        look.alternate = row % 2 == 1;
        look.hovered = _hover.row == row;
        look.hoveredColumn = look.hovered ? _hover.column : -1;
        // A hover target with column -1 means the pointer is over the group toggle strip.
        look.toggleHovered = look.hovered && _hover.column < 0;
        rows.paint(painter, _model.rowEntry(ref), look);
    }
}

void OscLogListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Following is read before refresh, so only a view that was following before the resize is
    // pinned to the new bottom.
    const bool atBottom = _model.isFollowing();
    refresh();
    if (atBottom)
        _setValueQuietly(_maximum());
}

void OscLogListView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // While hidden, drops have no effect on the view. Clearing the count stops them from shifting
    // the view on its first layout.
    _droppedRows = 0;
    refresh();
    if (_model.isFollowing())
        _setValueQuietly(_maximum());
}

void OscLogListView::scrollContentsBy(int, int)
{
    viewport()->update();
    // Scrolling moves rows under a still pointer, so the hover target is worked out again from the
    // cursor's current position.
    if (_hover.row >= 0 && viewport()->underMouse())
        _setHover(_targetAt(viewport()->mapFromGlobal(QCursor::pos())), viewport()->mapFromGlobal(QCursor::pos()));
}

bool OscLogListView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Leave:
        // Leaving the viewport clears the hover highlight and hides the tooltip.
        _setHover({}, {});
        break;
    case QEvent::ToolTip:
        return true; // our own, with the log's timing
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

OscLogListView::Target OscLogListView::_targetAt(QPoint pos) const
{
    const int row = rowAt(pos);
    if (row < 0)
        return {};
    // The toggle strip is a target only for groups of two or more entries, matching where toggleOf
    // draws a toggle.
    if (pos.x() < OscLogColumns::kToggleWidth) {
        const OscLogModel::Row ref = _model.rowAt(row);
        return _model.groupSize(ref.group) >= 2 ? Target{row, -1} : Target{};
    }
    const int column = OscLogColumns(viewport()->width()).columnAt(pos.x());
    return column >= 0 ? Target{row, column} : Target{};
}

void OscLogListView::mousePressEvent(QMouseEvent *event)
{
    // A click counts only when press and release land on the same target; a drag to another cell
    // does nothing.
    _pressed = event->button() == Qt::LeftButton ? _targetAt(event->position().toPoint()) : Target{};
}

void OscLogListView::mouseReleaseEvent(QMouseEvent *event)
{
    const Target target = _targetAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && target.row >= 0 && target == _pressed)
        _activate(target);
    _pressed = {};
}

void OscLogListView::mouseMoveEvent(QMouseEvent *event)
{
    _setHover(_targetAt(event->position().toPoint()), event->position().toPoint());
}

void OscLogListView::_activate(const Target &target)
{
    const OscLogModel::Row ref = _model.rowAt(target.row);
    // A row whose group is negative is not acted on.
    if (ref.group < 0)
        return;
    if (target.column < 0) {
        _model.setExpanded(ref.group, !_model.isExpanded(ref.group));
        return;
    }
    const OscLogEntry &entry = _model.rowEntry(ref);
    // The download column emits the entry's raw bytes. Any other column emits the text that the
    // row painter shows in that cell.
    if (target.column == OscLogColumns::download)
        emit downloadTapped(entry.rawBytes);
    else
        emit cellTapped(OscLogRowPainter::cellText(entry, OscLogColumns::Column(target.column)));
}

void OscLogListView::_setHover(const Target &target, QPoint pos)
{
    // Only address and args cells get a tooltip, with the cell's full text. It is refreshed on
    // every move so the position stays current.
    if (target.row >= 0 && (target.column == OscLogColumns::address || target.column == OscLogColumns::args)) {
        const OscLogEntry &entry = _model.rowEntry(_model.rowAt(target.row));
        _toolTip->hover(cellRect(target.row, target.column),
                        OscLogRowPainter::cellText(entry, OscLogColumns::Column(target.column)), pos);
    } else {
        _toolTip->leave();
    }
    if (target == _hover)
        return;
    // Repaints only the old and the new hovered rows.
    if (_hover.row >= 0)
        viewport()->update(rowRect(_hover.row));
    _hover = target;
    if (_hover.row >= 0)
        viewport()->update(rowRect(_hover.row));
    viewport()->setCursor(target.row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

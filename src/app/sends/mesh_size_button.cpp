/*
 * MeshSizeButton draws its label. On a left press it runs the pressed action and opens a
 * MeshSizeList, a child of the top-level window, just below itself. Qt's implicit grab sends the
 * moves and the release back to the button. _track maps the pointer into the list and sets
 * _highlighted, which the list reads when it paints. The release closes the list and hands the
 * highlighted size to the picked action, if a row is lit.
 */
#include "mesh_size_button.h"

#include "controls/app_fonts.h"
#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"

#include <QFontMetricsF>
#include <QMouseEvent>

#include <cmath>
#include <QPainter>

namespace {

// The open list: drawn only; the button keeps the pointer and tells it what to light up.
class MeshSizeList : public QWidget {
public:
    MeshSizeList(QWidget *window, const MeshSizeButton &button) : QWidget(window), _button(button)
    {
        // The list takes no pointer events; they keep going to the button that opened it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme::border, 1));
        p.setBrush(theme::dropdown::menuFace);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        const QList<int> &sizes = MeshSizeButton::sizes();
        for (int i = 0; i < sizes.size(); ++i) {
            // Row i spans y = i*32 to (i+1)*32, so six sizes make 192 px, the height the button
            // gives the list on press.
            const QRectF row(0, i * MeshSizeButton::kRowHeightPx, width(), MeshSizeButton::kRowHeightPx);
            // A _highlighted of -1 lights no row.
            if (i == _button.highlighted()) {
                p.setPen(Qt::NoPen);
                p.setBrush(theme::listSelection);
                p.drawRoundedRect(row.adjusted(3, 2, -3, -2), 4, 4);
            }
            p.setPen(theme::textPrimary);
            p.drawText(row, Qt::AlignCenter, QStringLiteral("%1×%1").arg(sizes[i]));
        }
    }

private:
    const MeshSizeButton &_button;
};

} // namespace

MeshSizeButton::MeshSizeButton(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

const QList<int> &MeshSizeButton::sizes()
{
    static const QList<int> s{2, 3, 4, 5, 6, 8};
    return s;
}

void MeshSizeButton::setMeshSize(int size)
{
    // Skipping an equal size avoids a needless relayout and repaint.
    if (size == _meshSize)
        return;
    _meshSize = size;
    // The label, and so the width of sizeHint, depends on the size.
    updateGeometry();
    update();
}

void MeshSizeButton::setSelected(bool selected)
{
    _selected = selected;
    update();
}

void MeshSizeButton::setActions(std::function<void()> pressed, std::function<void(int)> picked)
{
    _pressed = std::move(pressed);
    _picked = std::move(picked);
}

QString MeshSizeButton::_label() const
{
    // A size of 0 or 1 shows plain "Warp"; a size of 4 shows "Warp 4×4".
    return _meshSize > 1 ? QStringLiteral("Warp %1×%1").arg(_meshSize) : QStringLiteral("Warp");
}

QFont MeshSizeButton::_font() const
{
    // As the kit's compact buttons beside it.
    return app_fonts::ui(0.95 * GridTokens::of(this).u(), QFont::Medium);
}

QSize MeshSizeButton::sizeHint() const
{
    const qreal u = GridTokens::of(this).u();
    // Width is the label's advance plus 2.3 u of padding; height is ceil(2.15 u). For example, u =
    // 10 gives a height of 22.
    return {int(QFontMetricsF(_font()).horizontalAdvance(_label()) + 2.3 * u), int(std::ceil(2.15 * u))};
}

void MeshSizeButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_selected ? theme::button::selectedBase : theme::dropdown::menuFace);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    p.setPen(_selected ? theme::accent : theme::textPrimary);
    p.setFont(_font());
    p.drawText(rect(), Qt::AlignCenter, _label());
}

void MeshSizeButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (_pressed)
        _pressed();
    QWidget *top = window();
    const QList<int> &all = sizes();
    // While the mesh is off (size 1 or less), kFallbackSize 4 is lit, at index 2. A size that is
    // not in the list gives -1 and lights nothing.
    const int current = sizes().indexOf(_meshSize > 1 ? _meshSize : kFallbackSize);
    _highlighted = current;
    // Parented to the top-level window so the list can reach beyond the button's bounds.
    auto *list = new MeshSizeList(top, *this);
    const int w = std::max(width(), kMinListWidthPx);
    // Placed 2 px below the button, at least 56 px wide, and one 32 px row high for each size.
    list->setGeometry(QRect(mapTo(top, QPoint(0, height() + 2)), QSize(w, int(all.size()) * kRowHeightPx)));
    list->show();
    list->raise();
    _list = list;
}

void MeshSizeButton::_track(QPointF globalPoint)
{
    if (!_list)
        return;
    const QPointF local = _list->mapFromGlobal(globalPoint);
    // A pointer up to 8 px outside the list still counts. y is clamped, so 5 px above the top
    // lights row 0 and 5 px below the bottom lights the last row.
    const QRectF area = QRectF(_list->rect()).adjusted(-kListSlackPx, -kListSlackPx, kListSlackPx, kListSlackPx);
    int row = -1;
    if (area.contains(local))
        row = std::clamp(int(std::floor(local.y() / kRowHeightPx)), 0, int(sizes().size()) - 1);
    // Repaints only when the lit row changes.
    if (row != _highlighted) {
        _highlighted = row;
        _list->update();
    }
}

void MeshSizeButton::mouseMoveEvent(QMouseEvent *event)
{
    _track(event->globalPosition());
}

void MeshSizeButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_list)
        return;
    // Tracks the release point first, so a release with no move before it still picks the row
    // under the pointer.
    _track(event->globalPosition());
    const int row = _highlighted;
    _list->deleteLater();
    // Cleared before _picked runs, so the callback sees no open list.
    _list = nullptr;
    _highlighted = -1;
    // A release outside the list leaves the row at -1, so nothing is picked and the current size
    // stays.
    if (row >= 0 && _picked)
        _picked(sizes()[row]);
}

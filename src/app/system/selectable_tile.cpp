/*
 * Wraps a content widget in a rounded well with a label on top. A frame is drawn only while the
 * tile is selected, and onTap is called on a left-button release inside the tile. The content is
 * reparented here and kept kInset pixels in from every edge; the label sits at the lower right and
 * lets mouse events pass through to the tile.
 */
#include "selectable_tile.h"

#include "controls/theme_palette.h"
#include "controls/widgets/lit_overlay_text.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kInset = 4; // between the frame and the content

} // namespace

SelectableTile::SelectableTile(QString label, QWidget *content, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _content(content), _label(new LitOverlayText(std::move(label), this)), _onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    _content->setParent(this);
    _label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    _label->setAttribute(Qt::WA_TransparentForMouseEvents);
    _label->raise();
}

void SelectableTile::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    update();
}

QSize SelectableTile::sizeHint() const { return _content->sizeHint() + QSize(2 * kInset, 2 * kInset); }

void SelectableTile::resizeEvent(QResizeEvent *)
{
    // The label keeps its size hint and is placed 8 px from the right edge and 2 px from the
    // bottom.
    _content->setGeometry(rect().adjusted(kInset, kInset, -kInset, -kInset));
    const QSize label = _label->sizeHint();
    _label->setGeometry(QRect(QPoint(width() - label.width() - 8, height() - label.height() - 2), label));
}

void SelectableTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the frame width so the 2-px pen stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(kFramePx / 2, kFramePx / 2, -kFramePx / 2, -kFramePx / 2);
    painter.setPen(_selected ? QPen(theme::formatTile::selectedFrame, kFramePx) : Qt::NoPen);
    painter.setBrush(theme::formatTile::well);
    painter.drawRoundedRect(box, kRadius, kRadius);
}

void SelectableTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

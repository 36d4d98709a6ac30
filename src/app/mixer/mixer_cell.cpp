/*
 * Lays out a mixer cell as its content above its A/B toggle, the content taking all spare height,
 * and paints one rounded box behind both: a 1 px outline for the send's own cell, a filled tint
 * for a layer's.
 */
#include "mixer_cell.h"

#include "ab_toggle.h"
#include "controls/theme_palette.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kPaddingPx = 6;
constexpr qreal kRadius = 8;

} // namespace

MixerCell::MixerCell(QWidget *content, ABToggle *toggle, bool ownSend, QWidget *parent)
    : QWidget(parent), _content(content), _toggle(toggle), _ownSend(ownSend)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPaddingPx, kPaddingPx, kPaddingPx, kPaddingPx);
    layout->setSpacing(6);
    layout->addWidget(content, 1);
    layout->addWidget(toggle, 0, Qt::AlignHCenter);
}

void MixerCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px outline on whole pixels inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_ownSend) {
        painter.setPen(QPen(theme::mixer::ownCellFrame, 1));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme::mixer::layerTint);
    }
    painter.drawRoundedRect(box, kRadius, kRadius);
}

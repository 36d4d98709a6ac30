/*
 * Draws a rounded accent pill with an icon and a LUT name, the name elided in the middle to a
 * maximum width. Its hinted width follows the elided name and its height is fixed. A left-button
 * release inside the pill emits clicked.
 */
#include "active_lut_chip.h"

#include "colour/lut_action_icons.h"
#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kIconPx = 13;
constexpr int kPaddingPx = 7;
constexpr int kGapPx = 5;

} // namespace

ActiveLutChip::ActiveLutChip(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void ActiveLutChip::setName(const QString &name)
{
    _name = name;
    // The tooltip carries the full name, even when the painted one is elided.
    setToolTip(QStringLiteral("Imported LUT \"%1\" active \u2014 tap to clear").arg(name));
    // The hinted width depends on the name, so the layout has to ask again.
    updateGeometry();
    update();
}

QString ActiveLutChip::_elidedName() const
{
    return fontMetrics().elidedText(_name, Qt::ElideMiddle, kMaxNameWidthPx);
}

QSize ActiveLutChip::sizeHint() const
{
    // The width is 7 + 13 + 5 + name + 7 pixels. Example: a name 80 px wide gives a chip 112 px
    // wide.
    return {kPaddingPx * 2 + kIconPx + kGapPx + fontMetrics().horizontalAdvance(_elidedName()), kHeightPx};
}

void ActiveLutChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = theme::accent;
    // WA_Hover makes entering and leaving repaint, so underMouse can brighten the fill on hover.
    fill.setAlphaF(underMouse() ? 0.28f : 0.16f);
    p.setPen(QPen(theme::accent, 1));
    p.setBrush(fill);
    // A radius of half the height gives the pill its round ends.
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QRect icon(kPaddingPx, (height() - kIconPx) / 2, kIconPx, kIconPx);
    lutActionIcon(LutActionIcon::activeLut, theme::accent).paint(&p, icon);
    p.setPen(theme::textPrimary);
    // The name starts one gap to the right of the icon and stops at the right padding.
    p.drawText(QRect(icon.right() + 1 + kGapPx, 0, width() - icon.right() - kGapPx - kPaddingPx, height()),
               Qt::AlignVCenter | Qt::AlignLeft, _elidedName());
}

void ActiveLutChip::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // so the release comes here too
}

void ActiveLutChip::mouseReleaseEvent(QMouseEvent *event)
{
    // A release that has moved outside the chip cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

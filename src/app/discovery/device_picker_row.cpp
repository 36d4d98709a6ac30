/*
 * Paints one selectable device row and runs the stored callback when the row is chosen. The press,
 * release, enter and leave handlers keep two flags that pick the face colour. The callback runs on
 * a left release inside the row after a press on it, or on Return, Enter or Space while the row
 * has focus. StrongFocus lets Tab and clicks reach the row, which the keyboard path needs.
 */
#include "device_picker_row.h"

#include "connection_glyphs.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kRadius = 9;
constexpr qreal kTextPx = 14;
constexpr qreal kIconPx = 20;
constexpr qreal kChevronPx = 16;
constexpr qreal kSidePadding = 12;
constexpr qreal kGap = 12;
} // namespace

DevicePickerRow::DevicePickerRow(const QString &text, std::function<void()> onChosen, QWidget *parent)
    : QWidget(parent), _text(text), _onChosen(std::move(onChosen))
{
    setFixedHeight(kHeight);
    setMinimumWidth(200);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
}

void DevicePickerRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1 px outline lands on whole pixels instead of being smeared
    // across two.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(face, kRadius, kRadius);
    p.fillPath(path, _pressed ? theme::pickerRow::pressed : _hovered ? theme::pickerRow::hovered : theme::pickerRow::face);
    // The outline turns accent-tinted while the row has keyboard focus, and is otherwise a faint
    // white edge.
    p.setPen(QPen(hasFocus() ? theme::withAlpha(theme::accent, 120) : theme::withAlpha(Qt::white, 20), 1));
    p.drawPath(path);

    const qreal mid = face.center().y();
    connection_glyphs::paint(p, ConnectionGlyph::board, QRectF(kSidePadding, mid - kIconPx / 2, kIconPx, kIconPx), theme::accent);
    const qreal chevronLeft = width() - kSidePadding - kChevronPx;
    connection_glyphs::paint(p, ConnectionGlyph::chevron, QRectF(chevronLeft, mid - kChevronPx / 2, kChevronPx, kChevronPx),
                             _hovered ? theme::textBright : theme::neutralMark);
    const qreal textLeft = kSidePadding + kIconPx + kGap;
    // The text fills the space between the icon and the chevron. Its left edge is 12 + 20 + 12 =
    // 44 px, and its right edge stops 12 px short of the chevron.
    const QRectF textRect(textLeft, 0, chevronLeft - kGap - textLeft, height());
    const QFont font = app_fonts::mono(kTextPx);
    p.setFont(font);
    p.setPen(theme::textBright);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font).elidedText(_text, Qt::ElideMiddle, int(textRect.width())));
}

void DevicePickerRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _pressed = true;
    update();
}

void DevicePickerRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool chosen = _pressed && rect().contains(event->position().toPoint());
    _pressed = false;
    update();
    if (chosen) {
        // Copied: choosing rebuilds the cover, which deletes this row.
        const auto onChosen = _onChosen;
        onChosen();
    }
}

void DevicePickerRow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        // Copied for the same reason as on release: running the callback can delete this row.
        const auto onChosen = _onChosen;
        onChosen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DevicePickerRow::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void DevicePickerRow::leaveEvent(QEvent *)
{
    _hovered = false;
    // Leaving clears the press, so returning to the row before release cannot choose it.
    _pressed = false;
    update();
}

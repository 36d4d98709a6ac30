#include "device_picker_row.h"

#include "connection_glyphs.h"

#include "controls/app_fonts.h"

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
const QColor kFace(0xFF26262B);
const QColor kHoveredFace(0xFF303036);
const QColor kPressedFace(0xFF1B1B1F);
const QColor kBorder(255, 255, 255, 20);
const QColor kText(0xFFF2F2F2);
const QColor kAmber(0xFFF0B830);
const QColor kChevron(0xFF8A8A92);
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
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(face, kRadius, kRadius);
    p.fillPath(path, _pressed ? kPressedFace : _hovered ? kHoveredFace : kFace);
    p.setPen(QPen(hasFocus() ? QColor(kAmber.red(), kAmber.green(), kAmber.blue(), 120) : kBorder, 1));
    p.drawPath(path);

    const qreal mid = face.center().y();
    connection_glyphs::paint(p, ConnectionGlyph::board, QRectF(kSidePadding, mid - kIconPx / 2, kIconPx, kIconPx), kAmber);
    const qreal chevronLeft = width() - kSidePadding - kChevronPx;
    connection_glyphs::paint(p, ConnectionGlyph::chevron, QRectF(chevronLeft, mid - kChevronPx / 2, kChevronPx, kChevronPx),
                             _hovered ? kText : kChevron);
    const qreal textLeft = kSidePadding + kIconPx + kGap;
    const QRectF textRect(textLeft, 0, chevronLeft - kGap - textLeft, height());
    const QFont font = app_fonts::mono(kTextPx);
    p.setFont(font);
    p.setPen(kText);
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
    _pressed = false;
    update();
}

/*
 * Draws a fixed-size clickable strip that shows an address beside a two-sheet copy icon, and
 * copies that address to the clipboard on a left press. A hover flag is set by the enter and leave
 * events, and each change calls update() so that paintEvent can add or drop the rounded highlight.
 */
#include "knob_copy_strip.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "shell/app_alert.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

KnobCopyStrip::KnobCopyStrip(QString address, QWidget *parent) : QWidget(parent), _address(std::move(address))
{
    setObjectName(QStringLiteral("KnobCopyStrip"));
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
}

void KnobCopyStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(kHover);
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 4, 4);
    }
    // The copy icon: two overlapping sheets.
    const qreal s = kIconPx;
    const QRectF back(kInset, (height() - s) / 2, s * 0.75, s * 0.75);
    const QRectF front = back.translated(s * 0.25, s * 0.25);
    p.setPen(QPen(kIcon, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(back, 1.5, 1.5);
    // The front sheet is filled with the overlay colour, so it covers the part of the back sheet
    // that it overlaps and the two outlines read as stacked sheets.
    p.setBrush(theme::knob::overlay);
    p.drawRoundedRect(front, 1.5, 1.5);

    const QFont font = app_fonts::mono(kTextPx);
    p.setFont(font);
    p.setPen(kText);
    // The text starts 8 px right of the icon box. With kInset 12 and kIconPx 12 that puts it at x
    // = 32, which leaves width() - 44 px for the address.
    const qreal left = kInset + s + 8;
    const QRectF textBox(left, 0, width() - left - kInset, height());
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font).elidedText(_address, Qt::ElideMiddle, textBox.width()));
}

void KnobCopyStrip::mousePressEvent(QMouseEvent *event)
{
    // Any other button is ignored, so the press passes on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QGuiApplication::clipboard()->setText(_address);
    showAppAlert(this, QStringLiteral("Copied to clipboard"));
}

void KnobCopyStrip::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void KnobCopyStrip::leaveEvent(QEvent *)
{
    _hovered = false;
    update();
}

/*
 * Paints a rounded badge holding a dot in the primary's colour, the kappa text and a fill bar. Its
 * width is laid out for the text of 10.0 rather than the current reading. setReading stores the
 * value and colour and repaints. placeNear resizes the badge and moves it up and left of the
 * pointer. The text, the bar fill and the level colour all come from kappa_badge.
 */
#include "video/kappa_badge_view.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "video/kappa_badge.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int kPaddingPx = 6;
constexpr int kDotPx = 8;
constexpr int kGapPx = 6;
constexpr qreal kTextPx = 12;
constexpr qreal kCornerPx = 5;

} // namespace

KappaBadgeView::KappaBadgeView(QWidget *parent) : QWidget(parent)
{
    // The badge passes mouse events to the widget below, so it never interrupts the drag it
    // follows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(sizeHint());
}

void KappaBadgeView::setReading(double kappa, const QColor &primaryColour)
{
    _kappa = kappa;
    _primaryColour = primaryColour;
    update();
}

QString KappaBadgeView::text() const { return kappa_badge::text(_kappa); }

QColor KappaBadgeView::textColour() const
{
    // The danger case falls through to the return after the switch, which also covers any value
    // outside the three levels.
    switch (kappa_badge::level(_kappa)) {
    case kappa_badge::Level::good:
        return theme::analogFormat::kappaGood;
    case kappa_badge::Level::caution:
        return theme::analogFormat::kappaCaution;
    case kappa_badge::Level::danger:
        break;
    }
    return theme::analogFormat::kappaDanger;
}

QSize KappaBadgeView::sizeHint() const
{
    const QFontMetrics metrics(app_fonts::mono(kTextPx, QFont::DemiBold));
    const int textWidth = metrics.horizontalAdvance(kappa_badge::text(10.0));
    // The height is whichever is taller, the bar or the font, plus the padding above and below.
    const int height = std::max(kBarSize.height(), metrics.height()) + 2 * kPaddingPx;
    // The width runs padding, dot, gap, text, gap, bar, padding. With a 60 px text that is
    // 6+8+6+60+6+80+6 = 172.
    return {kPaddingPx + kDotPx + kGapPx + textWidth + kGapPx + kBarSize.width() + kPaddingPx, height};
}

void KappaBadgeView::placeNear(QPoint pointer)
{
    const QSize size = sizeHint();
    resize(size);
    // This puts the lower right corner 14 px up and left of the pointer. With the pointer at
    // (300,200) and a size of 172 by 26, the top left is (114,160).
    QPoint topLeft = pointer - QPoint(kPointerOffsetPx, kPointerOffsetPx) - QPoint(size.width(), size.height());
    if (parentWidget()) {
        // The std::max(0, ...) keeps clamp's upper bound at least its lower bound. A parent
        // smaller than the badge then pins it at 0.
        topLeft.setX(std::clamp(topLeft.x(), 0, std::max(0, parentWidget()->width() - size.width())));
        topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, parentWidget()->height() - size.height())));
    }
    move(topLeft);
    raise();
}

void KappaBadgeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A half-pixel inset makes the 1 px edge fall on whole pixels.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme::analogFormat::badgeEdge, 1));
    painter.setBrush(theme::analogFormat::badgeFace);
    painter.drawRoundedRect(frame, kCornerPx, kCornerPx);

    const double middle = height() / 2.0;
    painter.setPen(QPen(theme::neutralMark, 1));
    painter.setBrush(_primaryColour);
    painter.drawEllipse(QPointF(kPaddingPx + kDotPx / 2.0, middle), kDotPx / 2.0, kDotPx / 2.0);

    const QFont font = app_fonts::mono(kTextPx, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(textColour());
    const int textLeft = kPaddingPx + kDotPx + kGapPx;
    // The text is measured the same way as in sizeHint, so the bar lands at the position that
    // layout reserved for it.
    const int textWidth = QFontMetrics(font).horizontalAdvance(kappa_badge::text(10.0));
    painter.drawText(QRectF(textLeft, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());

    const QRectF bar(textLeft + textWidth + kGapPx, middle - kBarSize.height() / 2.0, kBarSize.width(), kBarSize.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::analogFormat::badgeTrack);
    painter.drawRect(bar);
    painter.setBrush(textColour());
    // The fill width is the bar's width times barFill of the reading, drawn from the bar's left
    // edge.
    painter.drawRect(QRectF(bar.topLeft(), QSizeF(bar.width() * kappa_badge::barFill(_kappa), bar.height())));
    painter.setPen(QPen(theme::analogFormat::badgeNotch, 1));
    // The notches use the same barFill mapping as the fill, so the fill reaches a notch exactly
    // when kappa reaches that threshold.
    for (double at : {kappa_badge::kCautionAbove, kappa_badge::kDangerAbove}) {
        const double x = bar.left() + bar.width() * kappa_badge::barFill(at);
        painter.drawLine(QPointF(x, bar.top()), QPointF(x, bar.bottom()));
    }
}

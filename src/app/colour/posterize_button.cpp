/*
 * A pill-shaped button that sizes itself to its label and paints a three-band column icon before
 * the text. setOn only changes the look and repaints; it is never called on a click here, so the
 * owner decides when the button is on.
 */
#include "posterize_button.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal kTextPx = 13;
constexpr qreal kPadPx = 9;
constexpr qreal kIconPx = 12;
constexpr qreal kGapPx = 6;

} // namespace

PosterizeButton::PosterizeButton(QWidget *parent) : QAbstractButton(parent)
{
    setText(QStringLiteral("Posterize"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // The width is fixed once from the measured label, so later changes of text do not resize the
    // button.
    setFixedSize(sizeHint());
}

QSize PosterizeButton::sizeHint() const
{
    const qreal label = QFontMetricsF(app_fonts::ui(kTextPx)).horizontalAdvance(text());
    // For a label of 60.3 px: 9 × 2 + 12 + 6 + 60.3 = 96.3, rounded up to 97.
    return {int(std::ceil(kPadPx * 2 + kIconPx + kGapPx + label)), kHeightPx};
}

void PosterizeButton::setOn(bool on)
{
    if (on != _on) {
        _on = on;
        update();
    }
}

void PosterizeButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(_on ? theme::lutEditor::posterizeOn : theme::border, 1));
    p.setBrush(_on ? theme::lutEditor::posterizeOn : (isDown() ? theme::lutEditor::buttonSelected : theme::lutEditor::buttonFace));
    // A radius of half the height gives fully round ends.
    p.drawRoundedRect(face, face.height() / 2, face.height() / 2);

    const QColor ink = _on ? theme::inkOnAccent : theme::lutEditor::buttonGlyph;
    // The column: three stacked bands, lightest at the top.
    const QRectF icon(kPadPx, (height() - kIconPx) / 2, kIconPx * 0.6, kIconPx);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QColor band = ink;
        // Alphas of 1.0, 0.7 and 0.4 from the top down; each band is 4 px apart but drawn 3 px
        // tall, leaving a 1 px gap.
        band.setAlphaF(1.0f - 0.3f * float(i));
        p.setBrush(band);
        p.drawRect(QRectF(icon.left(), icon.top() + i * kIconPx / 3, icon.width(), kIconPx / 3 - 1));
    }
    p.setPen(ink);
    p.setFont(app_fonts::ui(kTextPx));
    // The text starts 2 px before the end of the icon and gap, at x = 25.
    p.drawText(QRectF(kPadPx + kIconPx + kGapPx - 2, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

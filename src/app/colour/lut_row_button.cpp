/*
 * Paints one square button of the curve editor's top row: a rounded face, then either the channel
 * letter or a stroked glyph drawn on a 24 x 24 grid that is scaled to the widget. The face's fill
 * depends on the selected, pressed and highlighted states. The setters repaint only when a value
 * changes, and a click never changes these states itself: the owner sets them.
 */
#include "lut_row_button.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kRadius = 6;

// Glyphs on a 24 x 24 grid.
void drawReset(QPainter &p)
{
    QPainterPath arc;
    // Starting at 60 degrees and sweeping 280 leaves an 80-degree gap between 340 and 60 degrees,
    // which is where the arrowhead sits.
    arc.arcMoveTo(QRectF(6, 6, 12, 12), 60);
    arc.arcTo(QRectF(6, 6, 12, 12), 60, 280);
    p.drawPath(arc);
    QPainterPath head; // the arrow at the arc's start
    head.moveTo(15.2, 3.6);
    head.lineTo(15.4, 7.4);
    head.lineTo(11.6, 7.8);
    p.drawPath(head);
}

void drawLock(QPainter &p, bool locked)
{
    p.drawRoundedRect(QRectF(6.5, 11, 11, 8.5), 1.5, 1.5);
    QPainterPath shackle;
    shackle.moveTo(9, 11);
    shackle.lineTo(9, 8);
    shackle.arcTo(QRectF(9, 5, 6, 6), 180, -180);
    // Closed, the right leg comes down to the body top at y 11; open, it stops at 8.5 and the
    // whole shackle is then shifted up and to the right.
    shackle.lineTo(15, locked ? 11 : 8.5);
    if (!locked)
        shackle.translate(3.5, -1.5); // swung open
    p.drawPath(shackle);
}

} // namespace

LutRowButton::LutRowButton(Glyph glyph, QString letter, QColor ink, QWidget *parent)
    : QAbstractButton(parent), _glyph(glyph), _ink(ink)
{
    setText(letter);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSizePx, kSizePx);
    setFocusPolicy(Qt::NoFocus);
}

void LutRowButton::setSelected(bool selected)
{
    if (selected != _selected) {
        _selected = selected;
        update();
    }
}

void LutRowButton::setHighlighted(bool highlighted)
{
    if (highlighted != _highlighted) {
        _highlighted = highlighted;
        update();
    }
}

void LutRowButton::setLocked(bool locked)
{
    if (locked != _locked) {
        _locked = locked;
        update();
    }
}

void LutRowButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px border on pixel centres, so it is not smeared across two
    // pixel rows.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A pressed button borrows the selected fill, and the highlight then overrides both.
    QColor fill = _selected || isDown() ? theme::lutEditor::buttonSelected : theme::lutEditor::buttonFace;
    if (_highlighted)
        fill = theme::lutEditor::linkHint;
    // The current channel is ringed in its own colour.
    const bool ringed = _selected && _glyph == Glyph::letter;
    p.setPen(ringed ? QPen(_ink, 1.5) : QPen(theme::border, 1));
    p.setBrush(fill);
    // The wider 1.5 px ring is inset a further half pixel so that its stroke stays inside the
    // widget.
    p.drawRoundedRect(ringed ? face.adjusted(0.5, 0.5, -0.5, -0.5) : face, kRadius, kRadius);

    const QColor ink = _highlighted ? theme::inkOnAccent : _ink;
    if (_glyph == Glyph::letter) {
        p.setPen(ink);
        p.setFont(app_fonts::ui(14, _selected ? QFont::Bold : QFont::Normal));
        p.drawText(rect(), Qt::AlignCenter, text());
        return;
    }
    // At kSizePx 28, one grid unit is 28 / 24 ≈ 1.17 px, so the 1.7-unit pen comes out at about 2
    // px.
    p.scale(width() / 24.0, height() / 24.0);
    QPen pen(ink, 1.7);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Letters returned above, so any other glyph reaching this point is the link lock.
    if (_glyph == Glyph::reset)
        drawReset(p);
    else
        drawLock(p, _locked);
}

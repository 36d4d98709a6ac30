/*
 * Draws a SpritePalette's shown entries as a fixed grid of square swatches and turns a left-button
 * release into the entry under the pointer. setPalette stores the palette, the copper entry and
 * the palette's shown order, then repaints. swatchRect places each entry by its position in that
 * order, filling rows from the left, kColumns per row. Painting and hit-testing both go through
 * swatchRect, so they always agree. Until a palette is set nothing is painted, and with an empty
 * order no tap is reported.
 */
#include "sprite_palette_swatches.h"

#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

SpritePaletteSwatches::SpritePaletteSwatches(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void SpritePaletteSwatches::setPalette(const SpritePalette &palette, std::optional<int> copper)
{
    _palette = palette;
    _copper = copper;
    _order = palette.shownOrder();
    update();
}

QRect SpritePaletteSwatches::swatchRect(int entry) const
{
    // The place comes from the entry's position in the order, not from its number. An entry
    // missing from the order gets an empty rect, which contains no point. Example: position 10
    // gives column 2 and row 1, so the top-left is (2 + 2×32, 2 + 32) = (66, 34).
    const int position = int(_order.indexOf(entry));
    if (position < 0)
        return {};
    const int column = position % kColumns;
    const int row = position / kColumns;
    // A margin of the copper border's width, so the frame of an edge swatch is not cut.
    const int margin = qCeil(kCopperBorderPx);
    return QRect(margin + column * (kSwatchPx + kGapPx), margin + row * (kSwatchPx + kGapPx), kSwatchPx, kSwatchPx);
}

std::optional<int> SpritePaletteSwatches::entryAt(QPoint position) const
{
    for (int entry : _order) {
        if (swatchRect(entry).contains(position))
            return entry;
    }
    return std::nullopt;
}

QSize SpritePaletteSwatches::sizeHint() const
{
    // The size is taken from the constant entry range rather than from the current order, so the
    // widget keeps one size before and after a palette arrives. Width: 8×26 + 7×6 + 2×2 = 254.
    const int shown = SpritePalette::kLastEntry - SpritePalette::kFirstShownEntry + 1;
    const int rows = (shown + kColumns - 1) / kColumns;
    const int margin = 2 * qCeil(kCopperBorderPx);
    return QSize(kColumns * kSwatchPx + (kColumns - 1) * kGapPx + margin, rows * kSwatchPx + (rows - 1) * kGapPx + margin);
}

void SpritePaletteSwatches::paintEvent(QPaintEvent *)
{
    if (!_palette)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int entry : _order) {
        const QRect r = swatchRect(entry);
        painter.save();
        painter.setClipRect(r);
        painter.fillRect(r, theme::spritePalette::checkerDark);
        for (int y = 0; y < r.height(); y += kCheckerPx) {
            // Each row of checker cells starts at 0 or at kCheckerPx in turn, and light cells fall
            // every 12 px over the dark fill. The clip trims the last cell, which starts at 24 in
            // a 26 px swatch, to 2 px.
            for (int x = (y / kCheckerPx) % 2 * kCheckerPx; x < r.width(); x += 2 * kCheckerPx)
                painter.fillRect(QRect(r.x() + x, r.y() + y, kCheckerPx, kCheckerPx), theme::spritePalette::checkerLight);
        }
        // The colour is drawn at the entry's opacity over the checker, so transparency shows
        // through. The following restore drops the clip, so the frame can be drawn outside the
        // swatch.
        painter.fillRect(r, theme::withAlpha(_palette->colour(entry), _palette->opacity(entry)));
        painter.restore();
        const bool copper = _copper == entry;
        const qreal width = copper ? kCopperBorderPx : 1;
        painter.setPen(QPen(copper ? theme::spritePalette::copper : theme::spritePalette::rim, width));
        painter.setBrush(Qt::NoBrush);
        // The copper frame lies just outside the swatch, the rim just inside.
        const qreal grow = copper ? width / 2 : -width / 2;
        painter.drawRect(QRectF(r).adjusted(-grow, -grow, grow, grow));
    }
}

void SpritePaletteSwatches::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The release point is what counts: a press on one swatch that is released over another
    // reports the second one.
    if (const auto entry = entryAt(event->position().toPoint()))
        emit entryTapped(*entry);
}

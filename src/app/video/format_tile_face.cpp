/*
 * Paints one format tile from a face description into a rectangle, drawing in design units under a
 * scale transform. It draws an optional rounded well and the tag at the top right. Then come
 * either the coloured format lines or a centred "Disconnected", and finally the HDMI glyph and
 * SYNC mark at the bottom right when their optional flags are set.
 */
#include "format_tile_face.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "hdmi_glyph.h"

#include <QPainter>

namespace {

constexpr qreal kPad = 9;
constexpr qreal kRadius = 8;
constexpr qreal kLinePx = 12;
constexpr qreal kLineStep = 15;
constexpr qreal kTagPx = 22;

} // namespace

void paintFormatTile(QPainter &painter, const QRectF &rect, const FormatTileFace &face, qreal scale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    // The box is the rectangle expressed in design units, so every constant below is used
    // unscaled.
    const QRectF box(0, 0, rect.width() / scale, rect.height() / scale);
    if (face.drawWell) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme::formatTile::well);
        painter.drawRoundedRect(box, kRadius, kRadius);
    }

    // The tag, lit at the top right.
    painter.setFont(app_fonts::ui(kTagPx, QFont::Bold));
    painter.setPen(theme::litOverlayText);
    painter.drawText(box.adjusted(kPad, kPad - 4, -kPad, 0), Qt::AlignTop | Qt::AlignRight, face.tag);

    if (face.connected) {
        painter.setFont(app_fonts::mono(kLinePx));
        qreal y = kPad + face.topInset;
        for (int i = 0; i < FormatTileFace::kLineCount; ++i) {
            // An invalid colour in lineColours means the default tile text colour.
            const QColor colour = face.lineColours[std::size_t(i)].isValid() ? face.lineColours[std::size_t(i)]
                                                                             : theme::formatTile::text;
            painter.setPen(colour);
            const QRectF line(kPad, y, box.width() - 2 * kPad, kLineStep);
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(face.lines[std::size_t(i)], Qt::ElideRight, int(line.width())));
            y += kLineStep;
        }
    } else {
        painter.setFont(app_fonts::ui(13, QFont::Bold));
        painter.setPen(theme::formatTile::disconnected);
        painter.drawText(box.adjusted(0, face.topInset, 0, 0), Qt::AlignCenter, QStringLiteral("Disconnected"));
    }

    const QPointF corner(box.right() - kPad, box.bottom() - kPad + 2);
    // glyphLit and syncValid are optional. Unset hides the mark, false draws it in its off colour,
    // and true draws it in the text colour.
    if (face.glyphLit)
        hdmi_glyph::paint(painter, corner, *face.glyphLit ? theme::formatTile::text : theme::formatTile::glyphOff);
    if (face.syncValid) {
        painter.setFont(app_fonts::ui(11, QFont::Bold));
        painter.setPen(*face.syncValid ? theme::formatTile::text : theme::formatTile::disconnected);
        // SYNC is right- and bottom-aligned against the glyph's corner point, so it sits just to
        // the left of the glyph.
        painter.drawText(QRectF(0, 0, corner.x(), corner.y()), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("SYNC"));
    }
    painter.restore();
}

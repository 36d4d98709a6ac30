/*
 * Paints a knob control in one pass. It draws the knob face centred in the given width, then an
 * optional monospaced read-out centred on the face, in up to three colour runs and with an
 * optional hover outline. Last comes a caption below the face, elided to the width.
 */
#include "knob_control_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

QFont KnobControlPainter::readOutFont(qreal size) { return app_fonts::mono(kReadOutScale * size); }

QRectF KnobControlPainter::readOutRect(qreal size, int characters)
{
    const QFontMetricsF metrics(readOutFont(size));
    const qreal w = metrics.horizontalAdvance(QLatin1Char('0')) * characters;
    const qreal h = metrics.height();
    // The box is one zero-width per character, centred on the square face; it is in face
    // coordinates, so paint shifts it by faceLeft.
    return QRectF(size / 2 - w / 2, size / 2 - h / 2, w, h);
}

qreal KnobControlPainter::captionHeight(const QString &caption, const TextStyle &style)
{
    if (caption.isEmpty())
        return 0;
    if (style.lineHeight > 0)
        return std::ceil(style.size * style.lineHeight);
    return std::ceil(QFontMetricsF(style.font()).height());
}

void KnobControlPainter::paint(QPainter &p, qreal width, const KnobControlLook &look)
{
    const qreal faceLeft = (width - look.size) / 2;
    KnobPainter::paint(p, QRectF(faceLeft, 0, look.size, look.size), look.face);

    if (look.showReadOut && !look.readOut.isEmpty()) {
        const QFont font = readOutFont(look.size);
        const QFontMetricsF metrics(font);
        const qreal digit = metrics.horizontalAdvance(QLatin1Char('0'));
        const QRectF box = readOutRect(look.size, int(look.readOut.size())).translated(faceLeft, 0);
        p.setFont(font);
        const QColor bright = look.accent ? kAccent : kDigits;
        const qreal baseline = box.top() + metrics.ascent();
        // Three runs at most: sign, dimmed padding, the rest. The mono face gives every character
        // the width of a "0", so runs line up with the box's cells.
        const int dimEnd = look.dimmed.start + look.dimmed.length;
        // For a 6-character read-out with a dimmed start of 1 and a length of 2, the runs are
        // 0..1, 1..3 and 3..6; empty runs are skipped.
        const std::pair<int, int> runs[] = {{0, look.dimmed.start}, {look.dimmed.start, dimEnd},
                                            {dimEnd, int(look.readOut.size())}};
        for (int run = 0; run < 3; ++run) {
            const auto [from, to] = runs[run];
            if (to <= from)
                continue;
            // The middle run uses the padding colour; the others use the accent colour when
            // look.accent is set, else the digit colour.
            p.setPen(run == 1 ? kPadding : bright);
            p.drawText(QPointF(box.left() + from * digit, baseline), look.readOut.mid(from, to - from));
        }
        if (look.hoverOutline) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(kHoverOutline, 1));
            p.setBrush(Qt::NoBrush);
            const qreal m = kHoverOutlineMargin;
            // The outline reaches out by the margin on the sides and by half the margin above and
            // below.
            p.drawRoundedRect(box.adjusted(-m, -m / 2, m, m / 2), 3, 3);
            p.restore();
        }
    }

    if (!look.caption.isEmpty()) {
        const QFont font = look.captionStyle.font();
        const QRectF captionBox(0, look.size, width, captionHeight(look.caption, look.captionStyle));
        p.setFont(font);
        p.setPen(look.captionStyle.color);
        const QString text = QFontMetricsF(font).elidedText(look.caption, Qt::ElideRight, width);
        p.drawText(captionBox, Qt::AlignHCenter | Qt::AlignVCenter, text);
    }
}

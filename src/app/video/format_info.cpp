/*
 * Holds four text lines set by its owner and paints them in a monospace font at a common scale.
 * Each line is elided to the width left once the left inset is taken from both sides.
 */
#include "format_info.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "video/format_values.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal kLinePx = 12;
constexpr qreal kLineStep = 15;

} // namespace

FormatInfo::FormatInfo(QWidget *parent) : QWidget(parent)
{
    // The widget starts with the texts for rate 0 and depth 0, so those two lines are never empty
    // before the first report.
    setFrameRate(0, false);
    setBitDepth(0);
}

void FormatInfo::setSource(const QString &name)
{
    _source = name;
    update();
}

void FormatInfo::setFrameRate(double rate, bool interlaced)
{
    _rate = format_values::frameRateText(rate, interlaced);
    update();
}

void FormatInfo::setBitDepth(int bits)
{
    _depth = QStringLiteral("%1 bit").arg(bits);
    update();
}

void FormatInfo::setColourFormat(const QString &colorspace, const QString &subsampling)
{
    _colour = colorspace + u' ' + subsampling;
    update();
}

void FormatInfo::setScale(qreal scale)
{
    _scale = scale;
    updateGeometry();
    update();
}

void FormatInfo::setInsets(qreal left, qreal top)
{
    _leftInset = left;
    _topInset = top;
    updateGeometry();
    update();
}

// The design size is 140 plus both side insets wide, and the top inset plus four line steps high,
// all times the scale. At scale 1 with no insets that is 140×60.
QSize FormatInfo::sizeHint() const { return QSizeF((140 + 2 * _leftInset) * _scale, (_topInset + 4 * kLineStep) * _scale).toSize(); }

void FormatInfo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(app_fonts::mono(kLinePx * _scale));
    painter.setPen(theme::formatTile::text);
    const qreal left = _leftInset * _scale;
    // The room is the width less the left inset on both sides, floored at 0 so a narrow widget
    // elides rather than going negative.
    const int room = std::max(0, int(width() - 2 * left));
    qreal y = _topInset * _scale;
    for (const QString &line : lines()) {
        painter.drawText(QRectF(left, y, room, kLineStep * _scale), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(line, Qt::ElideRight, room));
        y += kLineStep * _scale;
    }
}

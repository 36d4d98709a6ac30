#include "format_info.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "video/format_values.h"

#include <QPainter>

namespace {

constexpr qreal kLinePx = 12;
constexpr qreal kLineStep = 15;

} // namespace

FormatInfo::FormatInfo(QWidget *parent) : QWidget(parent)
{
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

QSize FormatInfo::sizeHint() const { return QSize(140, int(4 * kLineStep)); }

void FormatInfo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(app_fonts::mono(kLinePx));
    painter.setPen(theme::formatTile::text);
    qreal y = 0;
    for (const QString &line : lines()) {
        painter.drawText(QRectF(0, y, width(), kLineStep), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(line, Qt::ElideRight, width()));
        y += kLineStep;
    }
}

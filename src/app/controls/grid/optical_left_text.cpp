/*
 * Paints one line of text with the pen moved left by the first glyph's bearing, so the ink starts
 * at the left edge. The size hint and the elision width are corrected by the same bearing.
 */
#include "optical_left_text.h"

#include "font_metrics.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

OpticalLeftText::OpticalLeftText(QString text, TextStyle style, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _style(style)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OpticalLeftText::setText(const QString &text)
{
    _text = text;
    updateGeometry();
    update();
}

void OpticalLeftText::setStyle(const TextStyle &style)
{
    _style = style;
    updateGeometry();
    update();
}

QSize OpticalLeftText::sizeHint() const
{
    const qreal advance = QFontMetricsF(_style.font()).horizontalAdvance(_text);
    // Subtracting the bearing removes the empty room before the ink: with an advance of 50.2 and a
    // bearing of 1.5, the width is ceil(48.7) = 49.
    return {int(std::ceil(advance - FontMetrics::leftBearing(_text, _style))),
            int(std::ceil(FontMetrics::lineHeight(_style)))};
}

QSize OpticalLeftText::minimumSizeHint() const
{
    // A zero minimum width lets layouts squeeze the widget; painting then elides the text.
    return {0, sizeHint().height()};
}

void OpticalLeftText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = _style.font();
    p.setFont(font);
    p.setPen(_style.color);
    const QString shown = QFontMetricsF(font).elidedText(_text, Qt::ElideRight,
                                                          width() + FontMetrics::leftBearing(_text, _style));
    const qreal y = (height() - FontMetrics::lineHeight(_style)) / 2 + FontMetrics::baseline(_style);
    p.drawText(QPointF(-FontMetrics::leftBearing(_text, _style), y), shown);
}

/*
 * Paints one line of text centred in the widget. The text is elided to the width, shifted right by
 * half a letter spacing, and drawn on the style's baseline within a line box that is centred
 * vertically.
 */
#include "optical_center_text.h"

#include "font_metrics.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

OpticalCenterText::OpticalCenterText(QString text, TextStyle style, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _style(style)
{
    // The width is Ignored, so a layout may give any width; the text is elided to fit it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void OpticalCenterText::setText(const QString &text)
{
    _text = text;
    updateGeometry();
    update();
}

void OpticalCenterText::setStyle(const TextStyle &style)
{
    _style = style;
    updateGeometry();
    update();
}

QString OpticalCenterText::shownText() const
{
    return QFontMetricsF(_style.font()).elidedText(_text, Qt::ElideRight, width());
}

QSize OpticalCenterText::sizeHint() const
{
    return {int(std::ceil(QFontMetricsF(_style.font()).horizontalAdvance(_text))),
            int(std::ceil(FontMetrics::lineHeight(_style)))};
}

QSize OpticalCenterText::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void OpticalCenterText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = _style.font();
    p.setFont(font);
    p.setPen(_style.color);
    const QString shown = shownText();
    const qreal advance = QFontMetricsF(font).horizontalAdvance(shown);
    // The advance ends with one letter spacing of empty room: half of it moves the text right.
    const qreal x = (width() - advance) / 2 + _style.letterSpacing / 2;
    // The line box is centred in the widget and the baseline sits inside it; for a 30 px widget
    // and a 20 px line, the box starts at 5.
    const qreal y = (height() - FontMetrics::lineHeight(_style)) / 2 + FontMetrics::baseline(_style);
    p.drawText(QPointF(x, y), shown);
}

/*
 * Sizes a one-line label to its text's advance and cap height, then paints it centred in whatever
 * space the layout gives it. setText and setStyle both change the size hint, so they ask for new
 * geometry as well as a repaint.
 */
#include "cap_centered_text.h"

#include "font_metrics.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

CapCenteredText::CapCenteredText(QString text, TextStyle style, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _style(style)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CapCenteredText::setText(const QString &text)
{
    _text = text;
    updateGeometry();
    update();
}

void CapCenteredText::setStyle(const TextStyle &style)
{
    _style = style;
    updateGeometry();
    update();
}

QSizeF CapCenteredText::_box() const
{
    return {QFontMetricsF(_style.font()).horizontalAdvance(_text), FontMetrics::kCapHeight * _style.size};
}

QSize CapCenteredText::sizeHint() const
{
    const QSizeF box = _box();
    return {int(std::ceil(box.width())), int(std::ceil(box.height()))};
}

void CapCenteredText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(_style.font());
    p.setPen(_style.color);
    // The box is centred where the layout put it; the baseline sits on its lower edge.
    const QSizeF box = _box();
    // Example: a 20 px tall widget and a 10 px box put the baseline at 15 and the cap tops at 5.
    const QPointF origin((width() - box.width()) / 2, (height() + box.height()) / 2);
    p.drawText(origin, _text);
}

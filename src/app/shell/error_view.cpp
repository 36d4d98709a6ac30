/*
 * Stands in for a part that failed to build. It paints a rounded rose box inset from its edges,
 * with the error message word-wrapped inside in a monospace font.
 */
#include "error_view.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QPainter>

ErrorView::ErrorView(const QString &message, QWidget *parent) : QWidget(parent), _message(message)
{
    setMinimumHeight(60);
}

void ErrorView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so the antialiased outline
    // stays crisp.
    const QRectF box = QRectF(rect()).adjusted(8.5, 8.5, -8.5, -8.5);
    p.setPen(QPen(theme::alertRose, 1));
    p.setBrush(theme::alertRose);
    p.drawRoundedRect(box, 6, 6);
    p.setPen(theme::errorViewText);
    p.setFont(app_fonts::mono(13));
    p.drawText(box.adjusted(12, 8, -12, -8), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, _message);
}

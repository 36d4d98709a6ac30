/*
 * Paints a 1-px white line across the middle of the fixed-height band. A horizontal gradient makes
 * it transparent at both ends and at full alpha between kFadeFraction and 1 - kFadeFraction of the
 * width.
 */
#include "faded_divider.h"

#include "controls/theme_palette.h"

#include <QLinearGradient>
#include <QPainter>

FadedDivider::FadedDivider(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(kBandHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FadedDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor line = theme::withAlpha(Qt::white, 34);
    QColor clear = line;
    clear.setAlpha(0);
    QLinearGradient fade(0, 0, width(), 0);
    fade.setColorAt(0, clear);
    fade.setColorAt(kFadeFraction, line);
    fade.setColorAt(1 - kFadeFraction, line);
    fade.setColorAt(1, clear);
    p.fillRect(QRectF(0, height() / 2.0, width(), 1), fade);
}

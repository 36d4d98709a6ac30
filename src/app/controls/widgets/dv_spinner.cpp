/*
 * Animates DvMarkPainter from a running clock. A 16 ms timer only requests repaints, and only
 * while the spinner is shown and unfixed. phase reads t from the elapsed time, so late frames do
 * not slow the cycle.
 */
#include "dv_spinner.h"

#include "dv_mark_painter.h"

#include <QPainter>

#include <cmath>

DvSpinner::DvSpinner(QWidget *parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _frames.setInterval(kFrameMs);
    connect(&_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    _clock.start();
}

QSize DvSpinner::sizeHint() const
{
    return QSize(qCeil(kWidth), qCeil(kHeight));
}

void DvSpinner::setPhase(std::optional<qreal> t)
{
    _fixed = t;
    if (_fixed)
        _frames.stop();
    else if (isVisible())
        _frames.start();
    update();
}

qreal DvSpinner::phase() const
{
    if (_fixed)
        return std::clamp(*_fixed, 0.0, 1.0);
    // 5500 ms elapsed gives 5500 % 2200 = 1100, so t is 0.5.
    return double(_clock.elapsed() % kCycleMs) / kCycleMs;
}

void DvSpinner::showEvent(QShowEvent *)
{
    if (!_fixed)
        _frames.start();
}

void DvSpinner::hideEvent(QHideEvent *)
{
    _frames.stop();
}

void DvSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The mark keeps its proportions and fills whatever size it was given, centred.
    QSizeF size(kWidth, kHeight);
    // A 168×120 widget gives 168×100.8, and the corner at (0, 9.6) centres it.
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QPointF corner((width() - size.width()) / 2, (height() - size.height()) / 2);
    DvMarkPainter::paint(painter, QRectF(corner, size), phase());
}

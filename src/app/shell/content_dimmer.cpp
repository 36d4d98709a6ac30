#include "content_dimmer.h"

#include <QPainter>

ContentDimmer::ContentDimmer(QColor surface, int durationMs, QWidget *parent) : QWidget(parent), _surface(surface)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _animation.setDuration(durationMs);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _opacity = value.toReal();
        setVisible(_opacity < 1);
        update();
    });
    // Interpolation may end a hair off the target; land on it exactly.
    connect(&_animation, &QVariantAnimation::finished, this, [this] {
        _opacity = _animation.endValue().toReal();
        setVisible(_opacity < 1);
        update();
    });
    hide();
}

void ContentDimmer::fadeTo(qreal target)
{
    // Callers repeat themselves on every notification; a fade under way keeps its pace.
    if (_animation.state() == QAbstractAnimation::Running && qFuzzyCompare(_animation.endValue().toReal(), target))
        return;
    _animation.stop();
    if (qFuzzyCompare(_opacity, target))
        return;
    _animation.setStartValue(_opacity);
    _animation.setEndValue(target);
    _animation.start();
}

void ContentDimmer::paintEvent(QPaintEvent *)
{
    QColor veil = _surface;
    veil.setAlphaF(float(1 - _opacity));
    QPainter(this).fillRect(rect(), veil);
}

/*
 * Keeps one QVariantAnimation per line, each running from the changed colour to the plain text
 * colour over kDuration. changed is emitted on every step and again at the end, so the owner
 * repaints the last frame too. colour returns an invalid QColor whenever that line is not
 * flashing.
 */
#include "line_flash.h"

#include "controls/theme_palette.h"

#include <QVariantAnimation>

LineFlash::LineFlash(QObject *parent) : QObject(parent)
{
    for (QVariantAnimation *&animation : _animations) {
        animation = new QVariantAnimation(this);
        animation->setStartValue(theme::formatTile::changed);
        animation->setEndValue(theme::formatTile::text);
        animation->setDuration(int(kDuration.count()));
        connect(animation, &QVariantAnimation::valueChanged, this, &LineFlash::changed);
        connect(animation, &QVariantAnimation::finished, this, &LineFlash::changed);
    }
}

void LineFlash::flash(int line)
{
    // Line numbers outside 0 to 3 are ignored.
    if (line < 0 || line >= kLineCount)
        return;
    QVariantAnimation *animation = _animations[std::size_t(line)];
    // Stopping first restarts a running flash from yellow instead of leaving it to continue.
    animation->stop();
    animation->start();
}

bool LineFlash::isFlashing(int line) const
{
    return line >= 0 && line < kLineCount && _animations[std::size_t(line)]->state() == QAbstractAnimation::Running;
}

QColor LineFlash::colour(int line) const
{
    if (!isFlashing(line))
        return {};
    return _animations[std::size_t(line)]->currentValue().value<QColor>();
}

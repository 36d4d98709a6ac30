/*
 * Keeps input away from the page widgets under a cover while the cover is shown. It watches the
 * cover's Show and Hide events to install or remove an application-wide event filter. While that
 * filter is active, it swallows input events aimed at widgets inside the cover's parent whose
 * window rectangles overlap the cover, except the cover and its own descendants.
 */
#include "covered_input_blocker.h"

#include <QApplication>
#include <QEvent>

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

CoveredInputBlocker::CoveredInputBlocker(QWidget *cover) : QObject(cover), _cover(cover)
{
    cover->installEventFilter(this);
    // A cover that is already visible sends no Show event, so the blocker starts active in that
    // case.
    _setActive(cover->isVisible());
}

CoveredInputBlocker::~CoveredInputBlocker()
{
    // Removes the application-wide filter so it does not outlive the blocker.
    _setActive(false);
}

bool CoveredInputBlocker::blocks(const QWidget *target) const
{
    if (!_active || !_cover || !target)
        return false;
    const QWidget *area = _cover->parentWidget();
    // The cover and its own content stay usable, and so does anything outside the cover's parent.
    if (!area || target == _cover || _cover->isAncestorOf(target) || !(target == area || area->isAncestorOf(target)))
        return false;
    // Only what lies under the cover: a rail beside it in the same parent stays usable.
    const QRect under(target->mapTo(_cover->window(), QPoint(0, 0)), target->size());
    const QRect cover(_cover->mapTo(_cover->window(), QPoint(0, 0)), _cover->size());
    // Both rectangles are in window coordinates. A widget at (0, 0) of size 100 by 50 under a
    // cover at (80, 0) overlaps it and is blocked; the same widget with width 60 is not.
    return under.intersects(cover);
}

void CoveredInputBlocker::_setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    if (active) {
        qApp->installEventFilter(this);
        // A page field that had the keyboard must not keep typing under the cover.
        if (blocks(QApplication::focusWidget()))
            QApplication::focusWidget()->clearFocus();
    } else {
        qApp->removeEventFilter(this);
    }
}

bool CoveredInputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _cover) {
        if (event->type() == QEvent::Show)
            _setActive(true);
        else if (event->type() == QEvent::Hide)
            _setActive(false);
        // The cover's own events are only watched for Show and Hide here and always pass through.
        return false;
    }
    if (!_active || !isInput(event->type()) || !watched->isWidgetType())
        return false;
    if (!blocks(static_cast<QWidget *>(watched)))
        return false;
    event->accept(); // taken: nothing may fall through to the page's parents either
    return true;
}

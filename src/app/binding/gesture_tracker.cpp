#include "gesture_tracker.h"

#include "undo/undo_journal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr;
}

} // namespace

GestureTracker::GestureTracker(UndoJournal &journal, QObject *parent) : QObject(parent), _journal(journal)
{
    _wheelIdle.setSingleShot(true);
    _wheelIdle.setInterval(kWheelBurst);
    connect(&_wheelIdle, &QTimer::timeout, this, &GestureTracker::_endWheel);
    QCoreApplication::instance()->installEventFilter(this);
}

GestureTracker::~GestureTracker()
{
    QCoreApplication::instance()->removeEventFilter(this);
    _endPress();
    _endWheel();
}

bool GestureTracker::eventFilter(QObject *, QEvent *event)
{
    // An event travelling up the widget tree passes here once per widget: the flags keep one
    // gesture per press and per burst.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!_pressed) {
            _pressed = true;
            _journal.beginGesture();
        }
        break;
    case QEvent::MouseButtonRelease: // of any button: a second button held through a drag is rare
        _endPress();
        break;
    case QEvent::Wheel:
        if (!_wheeling) {
            _wheeling = true;
            _journal.beginGesture();
        }
        _wheelIdle.start();
        break;
    case QEvent::KeyPress:
        // Typing ends a press whose release never came (a popup took it, its widget went away),
        // so that no gesture stays open for good; a modifier held during a drag does not.
        if (!isModifier(static_cast<QKeyEvent *>(event)->key()))
            _endPress();
        break;
    case QEvent::ApplicationDeactivate: // a release that will never come here
        _endPress();
        break;
    default:
        break;
    }
    return false;
}

void GestureTracker::_endPress()
{
    if (std::exchange(_pressed, false))
        _journal.endGesture();
}

void GestureTracker::_endWheel()
{
    _wheelIdle.stop();
    if (std::exchange(_wheeling, false))
        _journal.endGesture();
}

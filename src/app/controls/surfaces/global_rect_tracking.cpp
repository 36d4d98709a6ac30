/*
 * Tracks where a widget lies in its window. Geometry events and the light's resize settle request
 * a measurement, and a zero timer runs it once per burst. Only a changed rect repaints the widget
 * and emits globalRectChanged.
 */
#include "global_rect_tracking.h"

#include "controls/lighting_settings.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

// Parented to the widget, the tracker is destroyed along with it.
GlobalRectTracking::GlobalRectTracking(QWidget *widget) : QObject(widget), _widget(widget)
{
    widget->installEventFilter(this);
    connect(&LightingSettings::instance(), &LightingSettings::resizeSettled, this, &GlobalRectTracking::requestMeasure);
    requestMeasure();
}

void GlobalRectTracking::requestMeasure()
{
    // Requests merge: until _measure clears the flag, further calls schedule nothing.
    if (_pending)
        return;
    _pending = true;
    // A zero timer runs once the posted layout and paint events of this turn are done.
    QTimer::singleShot(0, this, &GlobalRectTracking::_measure);
}

bool GlobalRectTracking::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _widget) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ParentChange:
            requestMeasure();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void GlobalRectTracking::_measure()
{
    _pending = false;
    // Counted even when the rect turns out unchanged.
    ++_measurements;
    const QRectF rect(_widget->mapTo(_widget->window(), QPoint(0, 0)), _widget->size());
    if (rect == _rect)
        return;
    _rect = rect;
    _widget->update();
    emit globalRectChanged(rect);
}

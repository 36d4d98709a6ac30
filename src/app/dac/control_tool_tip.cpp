/*
 * Attaches an explanation to a whole control by filtering its events and the events of every child
 * it has at construction. Enter and Leave on the control itself start and end the HoverToolTip; a
 * press or hide anywhere ends it. Only ToolTip events are swallowed, so the control keeps every
 * other event.
 */
#include "control_tool_tip.h"

#include "link/hover_tool_tip.h"

#include <QEnterEvent>
#include <QWidget>

ControlToolTip::ControlToolTip(QWidget *control, QString text, int delayMs)
    : QObject(control), _control(control), _text(std::move(text)), _hover(new HoverToolTip(control))
{
    _hover->setDelayMs(delayMs);
    _hover->setShowMs(HoverToolTip::kReadingTime);
    control->installEventFilter(this);
    // A press anywhere on the control (it lands on a child) means the hand is busy: no tooltip.
    for (QWidget *child : control->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void ControlToolTip::setDelayMs(int ms) { _hover->setDelayMs(ms); }

QString ControlToolTip::textFor(const QWidget *widget)
{
    // The search climbs from the widget through its parents, and the first one with a direct
    // ControlToolTip child wins, so an inner control's text beats its container's.
    for (; widget; widget = widget->parentWidget()) {
        if (const auto *tip = widget->findChild<ControlToolTip *>(QString(), Qt::FindDirectChildrenOnly))
            return tip->text();
    }
    return {};
}

bool ControlToolTip::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Enter and Leave on children are ignored, so moving between parts of the control does not
        // restart the delay.
        if (watched == _control)
            _hover->hover(_control->rect(), _text, static_cast<QEnterEvent *>(event)->position().toPoint());
        break;
    case QEvent::Leave:
        if (watched == _control)
            _hover->leave();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        _hover->leave();
        break;
    case QEvent::ToolTip:
        return true; // Qt's own tooltip would come later and say nothing
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

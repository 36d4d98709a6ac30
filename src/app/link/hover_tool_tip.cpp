/*
 * Shows a tooltip for a painted area after a single-shot delay. hover restarts the delay only when
 * the area or text changes, and leave hides the tooltip only while it still shows this object's
 * text.
 */
#include "hover_tool_tip.h"

#include <QToolTip>
#include <QWidget>

HoverToolTip::HoverToolTip(QWidget *widget) : QObject(widget), _widget(widget)
{
    _delay.setSingleShot(true);
    _delay.setInterval(kDelayMs);
    connect(&_delay, &QTimer::timeout, this, &HoverToolTip::_show);
}

void HoverToolTip::hover(const QRect &area, const QString &text, QPoint pos)
{
    _pos = pos;
    // Only the position is updated here, so moving within one area never restarts the delay.
    if (area == _area && text == _text)
        return;
    leave();
    _area = area;
    _text = text;
    if (!text.isEmpty())
        _delay.start();
}

void HoverToolTip::leave()
{
    _delay.stop();
    if (!_text.isEmpty() && QToolTip::isVisible() && QToolTip::text() == _text)
        QToolTip::hideText();
    _area = {};
    _text.clear();
}

void HoverToolTip::_show()
{
    if (_text.isEmpty() || !_widget->isVisible())
        return;
    QToolTip::showText(_widget->mapToGlobal(_pos), _text, _widget, _area, _showMs);
}

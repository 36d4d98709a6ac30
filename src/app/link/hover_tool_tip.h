#pragma once
// A tooltip for painted areas of a widget: shown once the pointer has rested over an area for a
// delay, hidden after a while or when the pointer leaves the area. Qt's own tooltip waits longer
// than the log wants and knows nothing about painted cells.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

class QWidget;

class HoverToolTip : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 350;
    static constexpr int kShowMs = 1200;

    explicit HoverToolTip(QWidget *widget);

    // The pointer is at pos over area, whose tooltip is text (empty for none). Moving within the
    // same area keeps the pending or shown tooltip.
    void hover(const QRect &area, const QString &text, QPoint pos);
    void leave();
    void setDelayMs(int ms) { _delay.setInterval(ms); }
    // How long a shown tooltip stays; kReadingTime leaves it up as long as its text takes to read.
    static constexpr int kReadingTime = -1;
    void setShowMs(int ms) { _showMs = ms; }

    QString pendingText() const { return _text; }

private:
    void _show();

    QWidget *_widget;
    QTimer _delay;
    QRect _area;
    QString _text;
    QPoint _pos;
    int _showMs = kShowMs;
};

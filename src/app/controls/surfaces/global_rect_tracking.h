#pragma once
// Keeps a lit widget informed of where it lies in its window, so its shading follows the one light.
// Measures after the next frame, merging requests, and repaints the widget only when the rect moved.

#include <QObject>
#include <QRectF>

class QWidget;

class GlobalRectTracking : public QObject {
    Q_OBJECT
public:
    // Watches the widget's own moves, resizes and showing, and the window's resize settling.
    explicit GlobalRectTracking(QWidget *widget);

    // The widget in window coordinates at the last measurement (empty before the first).
    QRectF globalRect() const { return _rect; }
    // Schedules one measurement (for callers whose inputs changed); merged with pending ones.
    void requestMeasure();
    int measurementCount() const { return _measurements; }

signals:
    void globalRectChanged(QRectF rect);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _measure();

    QWidget *_widget;
    QRectF _rect;
    bool _pending = false;
    int _measurements = 0;
};

#pragma once
// A transparent area that turns one pointer into down, drag start/update/end and tap reports, each
// with the position in the area and in its window. It grabs the pointer at once, so enclosing
// scroll views never take the gesture.

#include <QPointF>
#include <QWidget>

class DragArea : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kDragThreshold = 18;

    explicit DragArea(QWidget *parent = nullptr);

    bool isDragging() const { return _dragging; }
    // Ends the gesture as if the pointer were cancelled: drag end after a drag, nothing otherwise.
    void cancel();

signals:
    void down(QPointF local, QPointF window);
    // Carries the positions where the pointer went down.
    void dragStart(QPointF local, QPointF window);
    void dragUpdate(QPointF local, QPointF window);
    void dragEnd(QPointF local, QPointF window);
    void tap(QPointF local, QPointF window);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QPointF _window(QPointF local) const;

    bool _pressed = false;
    bool _dragging = false;
    QPointF _downLocal;
    QPointF _last;
};

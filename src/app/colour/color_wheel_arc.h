#pragma once
// The disc-and-arc control every colour wheel is built on: a point in the unit disc dragged on the
// inner disc and a 0..1 value dragged along the outer arc. Painting is left to the owner's painter.

#include "colour/wheel_geometry.h"
#include "colour/wheel_paint_state.h"

#include <QWidget>

#include <optional>

class QTouchEvent;

class ColorWheelArc : public QWidget {
    Q_OBJECT
public:
    struct Config {
        int size = 200; // side of the square, in logical pixels
        // Where the view starts and where a double tap returns it to.
        double wheelX = 0;
        double wheelY = 0;
        double arcValue = 0;
        WheelPainter painter;
    };

    enum class DragMode { none, wheel, arc };

    explicit ColorWheelArc(Config config, QWidget *parent = nullptr);

    double wheelX() const { return _x; }
    double wheelY() const { return _y; }
    double arcValue() const { return _arc; }
    WheelGeometry geometry() const { return {double(_config.size)}; }
    WheelPaintState paintState() const;

    DragMode dragMode() const { return _mode; }
    bool isDragging() const { return _mode != DragMode::none; }

    // Programmatic moves: they repaint but fire no signal, and are ignored while the user drags so
    // that an echo of an older value cannot pull the point away from under the pointer.
    void setPosition(double x, double y, double arc);
    void setWheelPosition(double x, double y);
    void setArcValue(double value);

    void setPainter(WheelPainter painter);
    // A new side for a wheel whose owner sizes it to the room it has; the view's values stay.
    void setSize(int size);
    // Two touch taps closer in time than this make a double tap (mouse double clicks are the
    // platform's). Settable so tests need not rely on real delays.
    void setDoubleTapIntervalMs(int ms) { _doubleTapIntervalMs = ms; }

    QSize sizeHint() const override { return {_config.size, _config.size}; }

signals:
    void wheelChanged(double x, double y);
    void arcChanged(double value);
    void doubleTapped();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Touch point ids are never negative, so this one stands for the mouse.
    static constexpr int kMousePointerId = -1;

    void _touch(QTouchEvent *event);
    void _pointerDown(int id, QPointF position);
    void _pointerMove(int id, QPointF position);
    void _pointerUp(int id);
    void _dragTo(QPointF position);
    bool _isTouchDoubleTap(quint64 timestamp, QPointF position);
    void _returnToInitial();

    Config _config;
    double _x = 0;
    double _y = 0;
    double _arc = 0;
    DragMode _mode = DragMode::none;
    std::optional<int> _pointer;

    int _doubleTapIntervalMs;
    std::optional<quint64> _lastTapTime;
    QPointF _lastTapPosition;
};

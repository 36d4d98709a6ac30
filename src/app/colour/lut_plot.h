#pragma once
// The curve editor's plot: paints the editor's state and turns one pointer at a time into the
// editor's gestures: a point press, drag, long press and release; a grade flag drag in the bottom
// strip; a tap on the posterize column.

#include "lut_plot_painter.h"

#include "colour/lut_editor_timing.h"
#include "colour/lut_plot_geometry.h"

#include <QTimer>
#include <QWidget>

class LUTEditor;

class LutPlot : public QWidget {
    Q_OBJECT
public:
    LutPlot(LUTEditor &editor, const LutEditorTiming &timing, QWidget *parent = nullptr);

    LutPlotGeometry plotGeometry() const;
    bool isLongPressPending() const { return _longPress.isActive(); }
    const LutPlotPainter &painter() const { return _painter; }

    // Ends a gesture in progress as a release would (the pointer was taken away).
    void cancelGesture();

    // Kept kCornerInsetPx from the plot's right and bottom edges (the posterize controls).
    static constexpr int kCornerInsetPx = 26;
    void setCornerWidget(QWidget *corner);

    QSize sizeHint() const override { return {560, 360}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Gesture { none, point, grade };

    void _longPressed();
    void _placeCorner();

    LUTEditor &_editor;
    LutPlotPainter _painter;
    QTimer _longPress;
    Gesture _gesture = Gesture::none;
    Qt::MouseButton _button = Qt::NoButton; // the one pointer followed
    QPointF _down;
    QWidget *_corner = nullptr;
};

/*
 * Turns the pointer into the LUTEditor's gestures and paints the editor's state through
 * LutPlotPainter. A press decides the gesture: a tap in the poster column opens the region dialog
 * and starts none, a press in the grade strip (only when the editor has a grade base) starts a
 * flag drag, and anything else starts a point drag with a long-press timer. Moves are routed by
 * _gesture, and cancelGesture ends either kind, on the release of the followed button or on hide.
 */
#include "lut_plot.h"

#include "lut_editor.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

LutPlot::LutPlot(LUTEditor &editor, const LutEditorTiming &timing, QWidget *parent) : QWidget(parent), _editor(editor)
{
    _longPress.setSingleShot(true);
    _longPress.setInterval(timing.longPress);
    connect(&_longPress, &QTimer::timeout, this, &LutPlot::_longPressed);
}

LutPlotGeometry LutPlot::plotGeometry() const
{
    // The geometry depends on whether posterize is on, so the column's layout follows the editor's
    // state.
    return {double(width()), double(height()), _editor.state().poster.enabled()};
}

void LutPlot::setCornerWidget(QWidget *corner)
{
    _corner = corner;
    _placeCorner();
}

void LutPlot::_placeCorner()
{
    if (!_corner)
        return;
    _corner->adjustSize();
    // On a 560 x 360 plot with a 60 x 26 corner widget this gives (474, 308), 26 pixels in from
    // the right and bottom.
    _corner->move(width() - kCornerInsetPx - _corner->width(), height() - kCornerInsetPx - _corner->height());
    _corner->raise();
}

void LutPlot::resizeEvent(QResizeEvent *)
{
    _placeCorner();
}

void LutPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    _painter.paint(painter, _editor.state(), plotGeometry(), devicePixelRatioF());
}

void LutPlot::mousePressEvent(QMouseEvent *event)
{
    // While a button is held, further presses are ignored; after a column tap _button stays
    // NoButton, so that tap starts no gesture.
    if (_button != Qt::NoButton)
        return; // one pointer at a time
    const LutPlotGeometry g = plotGeometry();
    const QPointF p = event->position();
    if (g.inPosterColumn(p)) {
        _editor.openRegionDialog(g.columnLevel(p));
        return;
    }
    _button = event->button();
    if (!_editor.gradeBase().isEmpty() && g.inGradeStrip(p)) {
        _gesture = Gesture::grade;
        // pressGrade takes pixels from the plot area's left edge, so the margin is subtracted
        // here.
        _editor.pressGrade(p.x() - LutPlotGeometry::kMarginPx);
        return;
    }
    _gesture = Gesture::point;
    _down = p;
    _longPress.start();
    _editor.pressPoint(g.toCurve(p));
}

void LutPlot::mouseMoveEvent(QMouseEvent *event)
{
    if (_gesture == Gesture::none)
        return;
    const QPointF p = event->position();
    if (_gesture == Gesture::grade) {
        _editor.dragGrade(p.x() - LutPlotGeometry::kMarginPx);
        return;
    }
    // Moving further than the slop from the press point cancels the long press but the drag goes
    // on.
    if (_longPress.isActive() && QLineF(p, _down).length() > LutEditorTiming::kLongPressSlopPx)
        _longPress.stop();
    _editor.dragPoint(plotGeometry().toCurve(p));
}

void LutPlot::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases of any other button are ignored.
    if (event->button() == _button)
        cancelGesture();
}

void LutPlot::hideEvent(QHideEvent *)
{
    // A hidden plot gets no release, so the gesture is ended here.
    cancelGesture();
}

void LutPlot::cancelGesture()
{
    _longPress.stop();
    // _gesture is cleared before the editor is called, so a reentrant cancel finds no gesture and
    // ends nothing twice.
    const Gesture ended = std::exchange(_gesture, Gesture::none);
    _button = Qt::NoButton;
    if (ended == Gesture::point)
        _editor.releasePoint();
    else if (ended == Gesture::grade)
        _editor.releaseGrade();
}

void LutPlot::_longPressed()
{
    // The long press acts at the press position, not at where the pointer is now.
    if (_gesture == Gesture::point)
        _editor.longPressPoint(plotGeometry().toCurve(_down));
}

/*
 * Paints each mark of a colour wheel with one painter and the frame's WheelPaintState, which
 * supplies the centre, ring radii and indicator position. Every call except disc saves and
 * restores the painter, so antialiasing, pens and brushes never leak into the caller. Both value
 * arcs go through _valueArc, which turns clockwise screen angles into QPainter's counter-clockwise
 * sixteenths of a degree.
 */
#include "colour/wheel_marks.h"

#include "colour/wheel_geometry.h"

#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Sweeps smaller than this draw nothing rather than a sliver of cap.
constexpr double kMinSweepDegrees = 0.01;

// Returns the square that bounds a circle, as drawArc needs it; for example, centre (50, 50) and
// radius 45.5 give a 91-pixel square at (4.5, 4.5).
QRectF circleRect(QPointF centre, double radius)
{
    return {centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)};
}

} // namespace

WheelMarks::WheelMarks(QPainter &painter, const WheelPaintState &state, const Style &style)
    : _painter(painter), _state(state), _style(style)
{
}

const WheelMarks::Style &WheelMarks::defaultStyle()
{
    // Built on the first call and shared by every WheelMarks that takes the default style.
    static const Style style;
    return style;
}

qreal WheelMarks::devicePixelRatio(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    // Falls back to painter.device() when there is no engine or the engine reports no device; with
    // neither, the ratio is 1.0.
    const QPaintDevice *device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

void WheelMarks::arcSlot()
{
    const double outer = _state.outerRadius;
    const double inner = std::max(0.0, outer - WheelGeometry::kArcRingWidth);
    QPainterPath ring;
    // With odd-even filling only the band between the two circles is painted. When outer is at
    // most the ring width, inner is 0 and the slot covers the whole circle.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(_state.centre, outer, outer);
    ring.addEllipse(_state.centre, inner, inner);
    _painter.save();
    _painter.setRenderHint(QPainter::Antialiasing);
    _painter.setPen(QPen(_style.slotEdgeColor, 1));
    _painter.setBrush(_style.slotColor);
    _painter.drawPath(ring);
    _painter.restore();
}

void WheelMarks::unipolarArc(double value)
{
    // The value is clamped to [0, 1]; for example, 0.5 sweeps 135 degrees from 135 and ends at
    // 270, the top.
    _valueArc(kArcStartDegrees, kArcSweepDegrees * std::clamp(value, 0.0, 1.0));
}

void WheelMarks::bipolarArc(double value)
{
    // The sweep runs from the top to where the unipolar arc would end: 0 gives an end of 135 and a
    // sweep of -135, 1 gives an end of 405 and a sweep of +135, and 0.5 gives a sweep of 0, which
    // _valueArc skips.
    const double end = kArcStartDegrees + kArcSweepDegrees * std::clamp(value, 0.0, 1.0);
    _valueArc(kTopDegrees, end - kTopDegrees); // between -135 and +135 degrees
}

void WheelMarks::disc(const QImage &image)
{
    const double r = _state.wheelRadius;
    // A null image or a wheel with no radius draws nothing. Otherwise the image's top-left corner
    // goes at centre minus r, so it must cover 2r logical pixels.
    if (image.isNull() || r <= 0)
        return;
    _painter.drawImage(_state.centre - QPointF(r, r), image);
}

void WheelMarks::indicator()
{
    const QPointF at = _state.indicatorCentre();
    _painter.save();
    _painter.setRenderHint(QPainter::Antialiasing);
    _painter.setPen(Qt::NoPen);
    _painter.setBrush(_style.indicatorDotColor);
    // The dot is filled first and the unfilled ring is stroked over it, so the ring stays on top.
    _painter.drawEllipse(at, _style.indicatorDotRadius, _style.indicatorDotRadius);
    _painter.setPen(QPen(_style.indicatorRingColor, _style.indicatorRingWidth));
    _painter.setBrush(Qt::NoBrush);
    _painter.drawEllipse(at, _style.indicatorRingRadius, _style.indicatorRingRadius);
    _painter.restore();
}

void WheelMarks::crosshair()
{
    // For example, an extent of 0.3 on a wheel radius of 80 draws lines reaching 24 px on each
    // side of the centre.
    const double reach = _style.crosshairExtent * _state.wheelRadius;
    const QPointF c = _state.centre;
    _painter.save();
    _painter.setRenderHint(QPainter::Antialiasing);
    _painter.setPen(QPen(_style.crosshairColor, _style.crosshairPenWidth));
    _painter.drawLine(c - QPointF(reach, 0), c + QPointF(reach, 0));
    _painter.drawLine(c - QPointF(0, reach), c + QPointF(0, reach));
    _painter.restore();
}

void WheelMarks::_valueArc(double startDegrees, double sweepDegrees)
{
    // The radius runs through the middle of the arc ring, so the pen is centred inside the ring.
    const double radius = std::max(0.0, _state.outerRadius - WheelGeometry::kArcRingWidth / 2);
    // A sweep under 0.01 degrees, or a wheel too small to have a ring, draws nothing rather than a
    // stub of a cap.
    if (std::abs(sweepDegrees) < kMinSweepDegrees || radius <= 0)
        return;
    QPen pen(_style.accentColor, _style.arcPenWidth);
    // Flat caps end the stroke exactly at the start and end angles instead of running past them.
    pen.setCapStyle(Qt::FlatCap);
    _painter.save();
    _painter.setRenderHint(QPainter::Antialiasing);
    _painter.setPen(pen);
    _painter.setBrush(Qt::NoBrush);
    // QPainter's angles run counter-clockwise in sixteenths of a degree.
    _painter.drawArc(circleRect(_state.centre, radius), int(std::lround(-startDegrees * 16)),
                     int(std::lround(-sweepDegrees * 16)));
    _painter.restore();
}

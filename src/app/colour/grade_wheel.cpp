#include "colour/grade_wheel.h"

#include "colour/color_wheel_arc.h"
#include "colour/grade_wheel_math.h"
#include "colour/wheel_marks.h"
#include "colour/wheel_protocol.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The first argument when it is a finite number; a report the wheel can use.
std::optional<double> numberIn(const OscArgs &args)
{
    if (args.isEmpty() || !args.first().isNumber())
        return std::nullopt;
    const double v = args.first().toDouble();
    return std::isfinite(v) ? std::optional(v) : std::nullopt;
}

// The device's range for a balance coordinate; a report beyond it would draw the indicator outside
// the disc.
double shiftCoordinate(double v) { return std::clamp(v, -1.0, 1.0); }

} // namespace

GradeWheel::GradeWheel(QString baseAddress, int size, QWidget *parent)
    : QWidget(parent), _baseAddress(std::move(baseAddress)), _link(this, [this] { _follow(); })
{
    _wheel = new ColorWheelArc({.size = size,
                                .wheelX = grade_protocol::kNeutralShift,
                                .wheelY = grade_protocol::kNeutralShift,
                                .arcValue = grade_wheel::arcFromLift(grade_protocol::kNeutralLift),
                                .painter = [this](QPainter &p, const WheelPaintState &s) { _paint(p, s); }},
                               this);
    setFixedSize(size, size);
    connect(_wheel, &ColorWheelArc::wheelChanged, this, &GradeWheel::_sendShift);
    connect(_wheel, &ColorWheelArc::arcChanged, this, &GradeWheel::_sendLift);
    connect(_wheel, &ColorWheelArc::doubleTapped, this, &GradeWheel::sendNeutral);
}

void GradeWheel::setSize(int size)
{
    _wheel->setSize(size);
    setFixedSize(size, size);
}

double GradeWheel::lift() const { return grade_wheel::liftFromArc(_wheel->arcValue()); }

void GradeWheel::sendNeutral()
{
    _send(grade_protocol::kShiftX, grade_protocol::kNeutralShift);
    _send(grade_protocol::kShiftY, grade_protocol::kNeutralShift);
    _send(grade_protocol::kLift, grade_protocol::kNeutralLift);
}

void GradeWheel::_follow()
{
    if (_baseAddress.isEmpty())
        _baseAddress = _link.segmentAddress();
    if (_baseAddress.isEmpty())
        return;
    // The wheel ignores these while the user drags it (ColorWheelArc's programmatic moves do), so
    // an echo of an earlier send never pulls the point from under the pointer.
    _link.follow(_address(grade_protocol::kShiftX), [this](const OscArgs &args) {
        const auto v = numberIn(args);
        if (v)
            _wheel->setWheelPosition(shiftCoordinate(*v), _wheel->wheelY());
        return v.has_value();
    });
    _link.follow(_address(grade_protocol::kShiftY), [this](const OscArgs &args) {
        const auto v = numberIn(args);
        if (v)
            _wheel->setWheelPosition(_wheel->wheelX(), shiftCoordinate(*v));
        return v.has_value();
    });
    _link.follow(_address(grade_protocol::kLift), [this](const OscArgs &args) {
        const auto v = numberIn(args);
        if (v)
            _wheel->setArcValue(grade_wheel::arcFromLift(*v));
        return v.has_value();
    });
}

void GradeWheel::_paint(QPainter &painter, const WheelPaintState &state)
{
    const double lift = grade_wheel::liftFromArc(state.arcValue);
    WheelMarks marks(painter, state);
    marks.arcSlot();
    marks.bipolarArc(grade_wheel::arcFromLift(lift));
    const int discSize = int(std::lround(2 * state.wheelRadius));
    marks.disc(_discCache.image(discSize, grade_wheel::discLightness(lift), WheelMarks::devicePixelRatio(painter)));
    marks.crosshair();
    marks.indicator();
}

void GradeWheel::_sendShift(double x, double y)
{
    _send(grade_protocol::kShiftX, x);
    _send(grade_protocol::kShiftY, y);
}

void GradeWheel::_sendLift(double arcValue) { _send(grade_protocol::kLift, grade_wheel::liftFromArc(arcValue)); }

QString GradeWheel::_address(const QString &leaf) const { return _baseAddress + QLatin1Char('/') + leaf; }

void GradeWheel::_send(const QString &leaf, double value)
{
    // Not placed yet, or placed where no segment names the zone: there is nowhere to send.
    if (!_baseAddress.isEmpty())
        _link.send(_address(leaf), OscValue(static_cast<float>(value)));
}

/*
 * Draws one primary's wheel: a label, an arc for z, a disc clipped to a circle with a danger
 * overlay and gamut outline, the primary's dot, and its three gains. Sizes come from grid tokens
 * and are reapplied on refresh events. A press starts a disc or arc drag. Each move emits dragged
 * with proposed gains, and release or hiding emits dragEnded. _dragTo only emits: _primaries and
 * _z change only in the constructor and setPrimaries.
 */
#include "video/primary_wheel.h"

#include "colour/gains_colour.h"
#include "colour/wheel_arc_angle.h"
#include "colour/wheel_marks.h"
#include "controls/app_fonts.h"
#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kDefaultPageWidth = 1000;
constexpr double kDotRadius = 8;
constexpr double kDotRingWidth = 1.5;
constexpr double kOutlineWidth = 2;
constexpr double kDiscSpan = 2; // wheel coordinates at the rim
// z runs from -2 to 2 and is mapped onto the arc's 0 to 1.
constexpr double kZRange = 2;

QString signedGain(double gain)
{
    // Non-negative gains get an explicit plus: 0.5 gives "+0.50" and -0.25 gives "-0.25".
    return (gain >= 0 ? QStringLiteral("+") : QString()) + QString::number(gain, 'f', 2);
}

} // namespace

PrimaryWheel::PrimaryWheel(int index, QString label, QWidget *parent)
    : QWidget(parent), _index(index), _label(std::move(label))
{
    _primaries = {Gains{1, 0, 0}, Gains{0, 1, 0}, Gains{0, 0, 1}};
    // _z starts as the third wheel coordinate of this wheel's own primary.
    _z = rgbToWheelCoords(primary())[2];
    _applyTokens();
}

void PrimaryWheel::setPrimaries(const std::array<Gains, 3> &primaries, double z)
{
    // Identical primaries and z skip the repaint.
    if (primaries == _primaries && z == _z)
        return;
    _primaries = primaries;
    _z = z;
    update();
}

QRectF PrimaryWheel::wheelRect() const
{
    // The square is centred horizontally, directly below the label line.
    const double left = (width() - _geometry.side) / 2;
    return {left, _labelHeight(), _geometry.side, _geometry.side};
}

QPointF PrimaryWheel::positionOf(const Gains &gains) const
{
    const WheelCoords c = rgbToWheelCoords(gains);
    // Dividing by kDiscSpan puts coordinate 2 on the rim, and y is negated because screen y grows
    // downward. Coordinates (1,0) at radius 100 land 50 px right of centre.
    return discCentre() + QPointF(c[0] / kDiscSpan, -c[1] / kDiscSpan) * _geometry.discRadius();
}

QStringList PrimaryWheel::gainTexts() const
{
    return {signedGain(primary()[0]), signedGain(primary()[1]), signedGain(primary()[2])};
}

// A 12 px caption gives ceil(19.2) = 20 px.
double PrimaryWheel::_labelHeight() const { return std::ceil(_textPx * 1.6); }
double PrimaryWheel::_gainsHeight() const { return std::ceil(_textPx * 1.6); }

QSize PrimaryWheel::sizeHint() const
{
    const QFontMetricsF metrics(app_fonts::mono(_textPx));
    const double gainsWidth = metrics.horizontalAdvance(QStringLiteral("+0.00 +0.00 +0.00"));
    // The width is the larger of the square and the widest gains line.
    return {int(std::ceil(std::max(_geometry.side, gainsWidth))),
            int(std::ceil(_labelHeight() + _geometry.side + _gainsHeight()))};
}

bool PrimaryWheel::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

void PrimaryWheel::_applyTokens()
{
    const GridTokens tokens = GridTokens::of(this, kDefaultPageWidth);
    const PrimaryWheelGeometry geometry = PrimaryWheelGeometry::forUnit(tokens.u());
    const double textPx = tokens.textCaption().size;
    // Unchanged tokens cause no relayout or repaint.
    if (geometry.side == _geometry.side && textPx == _textPx)
        return;
    _geometry = geometry;
    _textPx = textPx;
    updateGeometry();
    update();
}

const QPolygonF &PrimaryWheel::_outline()
{
    const double radius = _geometry.discRadius();
    // The outline is recomputed only when the radius or z changes; otherwise the cached polygon is
    // returned by reference.
    if (radius != _outlineRadius || _z != _outlineZ) {
        _outlineCache = primary_wheel_risk::gamutOutline(_z, radius);
        _outlineRadius = radius;
        _outlineZ = _z;
    }
    return _outlineCache;
}

void PrimaryWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = gainsColour(primary());

    QFont labelFont = app_fonts::mono(_textPx, QFont::DemiBold);
    painter.setFont(labelFont);
    painter.setPen(colour);
    painter.drawText(QRectF(0, 0, width(), _labelHeight()), Qt::AlignCenter, _label);

    const QRectF square = wheelRect();
    const QPointF centre = square.center();
    const double radius = _geometry.discRadius();
    const WheelPaintState state{.wheelX = 0,
                                .wheelY = 0,
                                .arcValue = (_z + kZRange) / (2 * kZRange),
                                .wheelRadius = radius,
                                .outerRadius = _geometry.side / 2,
                                .centre = centre};
    WheelMarks marks(painter, state);
    marks.arcSlot();
    marks.bipolarArc(state.arcValue);

    painter.save();
    QPainterPath clip;
    clip.addEllipse(centre, radius, radius);
    // The clip keeps the disc image, danger overlay and outline inside the rim.
    painter.setClipPath(clip);
    const qreal dpr = WheelMarks::devicePixelRatio(painter);
    marks.disc(_disc.image(int(std::lround(2 * radius)), _z, dpr));
    const double dangerSide = DangerZoneImage::sideFor(radius);
    // The danger image is centred on the wheel using its own side, which can differ from the disc
    // diameter.
    painter.drawImage(centre - QPointF(dangerSide / 2, dangerSide / 2), _danger.image(_primaries, _index, _z, radius, dpr));
    painter.setPen(QPen(theme::analogFormat::gamutOutline, kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(_outline().translated(centre));
    painter.restore();

    // The dot is drawn after restore, so it is not clipped at the rim.
    painter.setPen(QPen(theme::neutralMark, kDotRingWidth));
    painter.setBrush(colour);
    painter.drawEllipse(positionOf(primary()), kDotRadius, kDotRadius);

    // The gains, each in its channel's colour.
    painter.setFont(app_fonts::mono(_textPx));
    const QStringList texts = gainTexts();
    const QColor colours[] = {theme::analogFormat::gainRed, theme::analogFormat::gainGreen, theme::analogFormat::gainBlue};
    const QFontMetricsF metrics(painter.font());
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    // Starting at minus one space gives three widths plus two spaces, so the row of gains is
    // centred exactly.
    double total = -space;
    for (const QString &text : texts)
        total += metrics.horizontalAdvance(text) + space;
    double x = (width() - total) / 2;
    const QRectF line(0, square.bottom(), width(), _gainsHeight());
    for (int i = 0; i < 3; ++i) {
        painter.setPen(colours[i]);
        const double w = metrics.horizontalAdvance(texts[i]);
        painter.drawText(QRectF(x, line.top(), w, line.height()), Qt::AlignCenter, texts[i]);
        x += w + space;
    }
}

void PrimaryWheel::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, and presses during a drag, are ignored.
    if (event->button() != Qt::LeftButton || _mode != DragMode::none)
        return;
    const QPointF d = event->position() - discCentre();
    if (!wheelRect().contains(event->position()))
        return;
    // A press inside the square but beyond the disc radius starts an arc drag; a press inside the
    // disc starts a disc drag.
    _mode = std::hypot(d.x(), d.y()) > _geometry.discRadius() ? DragMode::arc : DragMode::disc;
    // Emitting at once means the press itself moves the primary, not just the motion that follows.
    _dragTo(event->position());
}

void PrimaryWheel::mouseMoveEvent(QMouseEvent *event)
{
    if (_mode != DragMode::none)
        _dragTo(event->position());
}

void PrimaryWheel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && _mode != DragMode::none)
        _endDrag();
}

void PrimaryWheel::hideEvent(QHideEvent *event)
{
    // Hiding mid-drag still ends the drag, because the release may never arrive.
    if (_mode != DragMode::none)
        _endDrag();
    QWidget::hideEvent(event);
}

void PrimaryWheel::_endDrag()
{
    _mode = DragMode::none;
    emit dragEnded();
}

void PrimaryWheel::_dragTo(QPointF pointer)
{
    const double radius = _geometry.discRadius();
    const QPointF fromCentre = pointer - discCentre();
    Gains gains;
    if (_mode == DragMode::disc) {
        // wheelPositionToRgb measures from the disc's top left in a 2r square, so the pointer is
        // shifted by the radius; the centre maps to (r, r).
        gains = wheelPositionToRgb(fromCentre + QPointF(radius, radius), 2 * radius, _z);
    } else {
        const WheelCoords c = rgbToWheelCoords(primary());
        // The arc's 0 to 1 maps back to -2 to 2 and is clamped. The current disc position is kept,
        // so only z changes.
        const double z = std::clamp(wheelArcValueAt(fromCentre) * 2 * kZRange - kZRange, -kZRange, kZRange);
        gains = wheelCoordsToRgb(c[0], c[1], z);
    }
    emit dragged(gains, _mode, pointer);
}

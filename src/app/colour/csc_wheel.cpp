/*
 * Draws one matrix row as a wheel and turns pointer drags into candidate rows. Painting lays down
 * the arc slot and a bipolar arc at the row's arc value, then the opponent disc for the row's
 * third wheel coordinate clipped to kDiscClipRadiusPx, then the row's colour as a dot. A left
 * press picks disc or arc once from where it lands, and every move until release or hide emits
 * dragged with a row built from _gains. _gains changes only through setGains, so the next move
 * builds on whatever the owner accepted. Without a drag, moves feed the hover tooltip.
 */
#include "colour/csc_wheel.h"

#include "colour/gains_colour.h"
#include "colour/wheel_marks.h"
#include "controls/theme_palette.h"
#include "link/hover_tool_tip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kDotRingWidth = 1.5;

} // namespace

CscWheel::CscWheel(QString toolTip, QWidget *parent)
    : QWidget(parent), _toolTip(std::move(toolTip)), _hover(new HoverToolTip(this))
{
    const int side = int(csc_wheel::kSidePx);
    setFixedSize(side, side);
    // Without tracking, mouseMoveEvent only fires with a button held, and the hover branch there
    // would never run.
    setMouseTracking(true); // the tooltip follows the resting pointer
    _hover->setDelayMs(kToolTipDelayMs);
    _hover->setShowMs(HoverToolTip::kReadingTime);
}

void CscWheel::setGains(const Gains &gains)
{
    // An unchanged row schedules no repaint, so a repeated report costs nothing.
    if (gains == _gains)
        return;
    _gains = gains;
    update();
}

void CscWheel::setToolTipDelayMs(int ms) { _hover->setDelayMs(ms); }

QSize CscWheel::sizeHint() const
{
    const int side = int(csc_wheel::kSidePx);
    return {side, side};
}

bool CscWheel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // Swallowing Qt's own ToolTip event keeps the platform tooltip from showing next to the
        // one _hover places.
        return true; // shown by _hover after the wheel's own delay
    case QEvent::Leave:
        _hover->leave();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CscWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double half = csc_wheel::kSidePx / 2;
    const QPointF centre(half, half);
    // wheelX and wheelY stay zero: the row's point is drawn below as a separate dot at dotOffset,
    // not through the state.
    const WheelPaintState state{.wheelX = 0,
                                .wheelY = 0,
                                .arcValue = csc_wheel::arcValueOf(_gains),
                                .wheelRadius = csc_wheel::kDiscRadiusPx,
                                .outerRadius = half,
                                .centre = centre};
    WheelMarks marks(painter, state);
    marks.arcSlot();
    marks.bipolarArc(state.arcValue);

    // The disc spans the drag's radius; what reaches into the arc ring is cut off.
    painter.save();
    QPainterPath clip;
    clip.addEllipse(centre, csc_wheel::kDiscClipRadiusPx, csc_wheel::kDiscClipRadiusPx);
    painter.setClipPath(clip);
    const int discSize = int(2 * csc_wheel::kDiscRadiusPx);
    // The image is asked for by pixel size, the row's third wheel coordinate and the device pixel
    // ratio; discGenerations reports how many the cache has made.
    marks.disc(_disc.image(discSize, rgbToWheelCoords(_gains)[2], WheelMarks::devicePixelRatio(painter)));
    painter.restore();

    // Drawn after restore, so the dot and its ring are not cut by the disc clip.
    painter.setPen(QPen(theme::neutralMark, kDotRingWidth));
    painter.setBrush(gainsColour(_gains));
    painter.drawEllipse(centre + csc_wheel::dotOffset(_gains), csc_wheel::kDotRadiusPx, csc_wheel::kDotRadiusPx);
}

void CscWheel::mousePressEvent(QMouseEvent *event)
{
    // A second press during a drag is ignored, so the mode chosen by the first press holds until
    // release.
    if (event->button() != Qt::LeftButton || _mode != csc_wheel::DragMode::none)
        return;
    _hover->leave();
    // The mode is fixed here: a drag that starts on the disc stays a disc drag even when the
    // pointer crosses into the arc ring.
    _mode = csc_wheel::dragModeAt(_fromCentre(event->position()));
    // Emitting on the press itself means a plain click also reports a row.
    _dragTo(event->position());
}

void CscWheel::mouseMoveEvent(QMouseEvent *event)
{
    if (_mode != csc_wheel::DragMode::none) {
        _dragTo(event->position());
        return;
    }
    _hover->hover(rect(), _toolTip, event->position().toPoint());
}

void CscWheel::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing any other button leaves a left-button drag running.
    if (event->button() == Qt::LeftButton)
        _mode = csc_wheel::DragMode::none;
}

void CscWheel::hideEvent(QHideEvent *event)
{
    // A hidden wheel never sees its release.
    _mode = csc_wheel::DragMode::none;
    _hover->leave();
    QWidget::hideEvent(event);
}

QPointF CscWheel::_fromCentre(QPointF position) const
{
    const double half = csc_wheel::kSidePx / 2;
    // On a side of 100, the point (60, 40) becomes (10, -10).
    return position - QPointF(half, half);
}

void CscWheel::_dragTo(QPointF position)
{
    const QPointF p = _fromCentre(position);
    // The row is derived from _gains, the last row the owner set, not from the last one emitted.
    const Gains row = _mode == csc_wheel::DragMode::arc ? csc_wheel::rowForArc(_gains, p) : csc_wheel::rowForDisc(_gains, p);
    emit dragged(row);
}

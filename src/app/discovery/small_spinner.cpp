/*
 * Draws a faint full ring with a 100° amber arc on top of it. The arc's angle comes from a fixed
 * phase, or else from the elapsed time modulo one turn. The 16 ms timer only asks for repaints.
 * setPhase, showEvent and hideEvent start and stop it, so it is stopped while the widget is hidden
 * or a phase is fixed.
 */
#include "small_spinner.h"

#include "controls/theme_palette.h"

#include <QPainter>

namespace {
constexpr int kSweepDegrees = 100;
} // namespace

SmallSpinner::SmallSpinner(int size, QWidget *parent) : QWidget(parent)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _frames.setInterval(kFrameMs);
    connect(&_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    _clock.start();
}

void SmallSpinner::setPhase(std::optional<qreal> t)
{
    _fixed = t;
    if (_fixed)
        _frames.stop();
    else if (isVisible())
        _frames.start();
    update();
}

qreal SmallSpinner::_phase() const
{
    if (_fixed)
        return *_fixed;
    // For example, 1350 ms elapsed gives 1350 % 900 = 450, so the phase is 0.5, half a turn.
    return double(_clock.elapsed() % kTurnMs) / kTurnMs;
}

void SmallSpinner::showEvent(QShowEvent *)
{
    if (!_fixed)
        _frames.start();
}

void SmallSpinner::hideEvent(QHideEvent *)
{
    _frames.stop();
}

void SmallSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 16 px spinner gets a 2 px stroke (16 / 8), and smaller sizes never go below 1.5 px. The
    // ring is inset by the stroke so the pen stays inside the widget.
    const qreal stroke = std::max(1.5, width() / 8.0);
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    painter.setPen(QPen(theme::withAlpha(Qt::white, 28), stroke));
    painter.drawEllipse(ring);
    painter.setPen(QPen(theme::accent, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles anticlockwise in 1/16 degree; a negative start turns the arc clockwise.
    const int start = int(-_phase() * 360 * 16) + 90 * 16;
    // Phase 0 starts the arc at the top (90°), and the negative span makes the 100° sweep run
    // clockwise from that start.
    painter.drawArc(ring, start, -kSweepDegrees * 16);
}

/*
 * Draws the two group buttons and times their flash. flash records a start time from the clock and
 * runs a 16 ms frame timer that repaints until flashValue falls to the visible threshold, then
 * stops itself. Painting asks outlineColor for each button: the cell's own group is filled, the
 * others outlined in a colour blended from grey toward the flash colour by the current flash
 * value. A left-button release reports the button under it.
 */
#include "ab_toggle.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kFrameMs = 16;
constexpr qreal kRadius = 5;

QColor groupColour(ABGroup g) { return g == ABGroup::a ? theme::mixer::groupA : theme::mixer::groupB; }

// Linear per-channel blend: t = 0 gives from, t = 1 gives to, and the result is opaque whatever
// the inputs' alpha.
QColor mix(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

ABToggle::ABToggle(std::function<void(ABGroup)> onTap, MixerTiming timing, QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap)), _timing(timing)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _frames.setInterval(kFrameMs);
    // The timer stops on the first tick after the flash has faded, and that tick's repaint draws
    // the settled grey.
    connect(&_frames, &QTimer::timeout, this, [this] {
        if (!isFlashing())
            _frames.stop();
        update();
    });
}

void ABToggle::setGroup(ABGroup group)
{
    if (_group == group)
        return;
    _group = group;
    update();
}

void ABToggle::flash()
{
    _flashStart = _clock();
    _frames.start();
    update();
}

double ABToggle::flashValue() const
{
    // Before any flash has started the value is 0.
    if (!_flashStart)
        return 0;
    const auto duration = std::chrono::duration_cast<std::chrono::microseconds>(_timing.flashDuration);
    // A zero or negative duration turns the flash off instead of dividing by zero.
    if (duration.count() <= 0)
        return 0;
    // t is elapsed time over duration, clamped to [0, 1], and the value is (1 − t)²: halfway it is
    // 0.25, and at 90% it reaches 0.01, the visible threshold.
    const double t = std::clamp(double((_clock() - *_flashStart).count()) / double(duration.count()), 0.0, 1.0);
    const double rest = 1 - t;
    return rest * rest; // eases out: fast at first, settling into the grey
}

std::optional<QColor> ABToggle::outlineColor(ABGroup g) const
{
    if (g == _group)
        return std::nullopt;
    const double f = flashValue();
    // At or below kFlashVisible the plain outline is used rather than a near-grey blend.
    if (f <= kFlashVisible)
        return theme::mixer::buttonOutline;
    return mix(theme::mixer::buttonOutline, theme::mixer::flash, f);
}

QRect ABToggle::buttonRect(ABGroup g) const
{
    // The pair is centred: at width 80 the total is 74, so A starts at 3 and B at 3 + 34 + 6 = 43.
    const int total = 2 * kButtonWidthPx + kGapPx;
    const int left = (width() - total) / 2 + (g == ABGroup::b ? kButtonWidthPx + kGapPx : 0);
    return {left, (height() - kButtonHeightPx) / 2, kButtonWidthPx, kButtonHeightPx};
}

// Leaves 2 px around the buttons on each side.
QSize ABToggle::sizeHint() const { return {2 * kButtonWidthPx + kGapPx + 4, kButtonHeightPx + 4}; }

void ABToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(app_fonts::ui(13, QFont::Bold));
    for (ABGroup g : {ABGroup::a, ABGroup::b}) {
        // Inset by 0.75 px, half the 1.5 px pen, so outlines stay inside the button rect.
        const QRectF box = QRectF(buttonRect(g)).adjusted(0.75, 0.75, -0.75, -0.75);
        const std::optional<QColor> outline = outlineColor(g);
        painter.setPen(outline ? QPen(*outline, 1.5) : Qt::NoPen);
        painter.setBrush(outline ? theme::mixer::buttonFace : groupColour(g));
        painter.drawRoundedRect(box, kRadius, kRadius);
        painter.setPen(outline ? theme::mixer::buttonText : theme::textOnDark);
        painter.drawText(box, Qt::AlignCenter, g == ABGroup::a ? QStringLiteral("A") : QStringLiteral("B"));
    }
}

void ABToggle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_onTap)
        return;
    // The rects don't overlap, so at most one button gets the tap; a release in the gap reports
    // nothing.
    for (ABGroup g : {ABGroup::a, ABGroup::b}) {
        if (buttonRect(g).contains(event->position().toPoint()))
            _onTap(g);
    }
}

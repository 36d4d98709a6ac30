/*
 * Lays out one grade zone by hand: a title row with a reset button at its right end, a GradeWheel
 * centred below it and sized from the panel's width and height, a contrast knob at the bottom left
 * and a saturation knob at the bottom right, each knob inside its own path segment. _layOut reruns
 * on every resize, resizing the wheel and rebuilding the knobs' props only when their diameter
 * changes. Reset makes five sends, three through the wheel and one through each knob's binding,
 * without setting the knobs locally.
 */
#include "colour/grade_zone_panel.h"

#include "binding/osc_rotary_knob.h"
#include "colour/grade_wheel.h"
#include "colour/grade_wheel_math.h"
#include "colour/wheel_protocol.h"
#include "controls/grid/optical_left_text.h"
#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"
#include "discovery/connection_glyphs.h"

#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kResetIconPx = 16;
// The knobs snap to neutral from within this distance.
constexpr double kNeutralSnap = 0.02;

// %1 fills the hover background and %2 the pressed one.
const QString kResetStyle = QStringLiteral(
    "QToolButton { border: none; border-radius: 5px; background: transparent; }"
    "QToolButton:hover { background: %1; }"
    "QToolButton:pressed { background: %2; }")
    .arg(theme::css(theme::listSelection), theme::css(theme::toolPressed));

// Both knobs span 0..1, start on and return to kNeutralKnob, and snap to it from any value within
// kNeutralSnap.
RotaryKnobProps zoneKnob(const QString &label, double size)
{
    RotaryKnobProps p;
    p.min = 0;
    p.max = 1;
    p.value = grade_protocol::kNeutralKnob;
    p.defaultValue = grade_protocol::kNeutralKnob;
    p.format = QStringLiteral("%.2f");
    p.label = label;
    p.snapConfig = SnapConfig{.snapPoints = {grade_protocol::kNeutralKnob}, .threshold = kNeutralSnap};
    p.size = size;
    return p;
}

// A knob's diameter in a panel of that width.
double knobSize(int panelWidth) { return std::max(1.0, 0.5 * panelWidth); }

// lround rounds halves away from zero, so 2.5 becomes 3.
int roundPx(double v) { return int(std::lround(v)); }

} // namespace

GradeZonePanel::GradeZonePanel(const QString &title, const QString &zoneKey, QWidget *parent)
    : OscPathSegment(zoneKey, nullptr, parent), _title(title)
{
    // Laid out by hand (the segment's own layout stays empty): the wheel's size depends on the
    // panel's height as well as its width.
    _titleText = new OpticalLeftText(title.toUpper(), {}, this);
    _reset = new QToolButton(this);
    _reset->setIcon(connection_glyphs::icon(ConnectionGlyph::refresh, theme::textMuted));
    _reset->setIconSize(QSize(kResetIconPx, kResetIconPx));
    _reset->setFixedSize(kResetButtonPx, kResetButtonPx);
    _reset->setToolTip(QStringLiteral("Reset"));
    _reset->setCursor(Qt::PointingHandCursor);
    _reset->setStyleSheet(kResetStyle);
    connect(_reset, &QToolButton::clicked, this, &GradeZonePanel::reset);

    // Sized for the default width with no height limit until the first resize; the empty address
    // lets the wheel take its address from the enclosing segments, this zone's among them.
    _wheel = new GradeWheel({}, roundPx(grade_wheel::wheelSide(kDefaultWidth, std::nullopt)), this);
    const double knob = knobSize(kDefaultWidth);
    _contrast = new OscRotaryKnob(zoneKnob(QStringLiteral("Contrast"), knob));
    // Each knob is wrapped in a segment named after its leaf, so its binding addresses it under
    // the zone.
    _contrastSegment = new OscPathSegment(grade_protocol::kContrast, _contrast, this);
    _saturation = new OscRotaryKnob(zoneKnob(QStringLiteral("Saturation"), knob));
    _saturationSegment = new OscPathSegment(grade_protocol::kSaturation, _saturation, this);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Run before any layout, so the title already has the grid's style when _layOut first measures
    // it.
    _applyTokens();
}

void GradeZonePanel::reset()
{
    _wheel->sendNeutral();
    const OscValue neutral(static_cast<float>(grade_protocol::kNeutralKnob));
    // Sent through the bindings rather than set on the knobs, so the knobs move only as their
    // bindings report the value.
    _contrast->binding().sendOsc(neutral);
    _saturation->binding().sendOsc(neutral);
}

QSize GradeZonePanel::sizeHint() const { return {kDefaultWidth, heightForWidth(kDefaultWidth)}; }

QSize GradeZonePanel::minimumSizeHint() const
{
    // Width of the smallest wheel, height of the title row plus that wheel; the knob box is left
    // out and runs past the bottom when space is short.
    return {roundPx(grade_wheel::kMinWheelPx), roundPx(grade_wheel::kTitleRowPx + grade_wheel::kMinWheelPx)};
}

int GradeZonePanel::heightForWidth(int width) const
{
    const double wheel = grade_wheel::wheelSide(width, std::nullopt);
    // ceil rounds fractions up, so 28 + 180.4 + 60 = 268.4 asks for 269.
    return int(std::ceil(grade_wheel::kTitleRowPx + wheel + grade_wheel::knobBoxHeight(width)));
}

bool GradeZonePanel::event(QEvent *event)
{
    // Whenever the grid's tokens change, the title style is read again.
    if (refreshesGridTokens(event))
        _applyTokens();
    return OscPathSegment::event(event);
}

void GradeZonePanel::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize before the children are placed for the new size.
    OscPathSegment::resizeEvent(event);
    _layOut();
}

void GradeZonePanel::_applyTokens()
{
    TextStyle style = GridTokens::of(this).textPanelTitle();
    style.lineHeight = 1;
    // The style is set only when size or letter spacing differ from the current one, so a repeated
    // token event leaves the title alone.
    if (_titleText->style().size != style.size || _titleText->style().letterSpacing != style.letterSpacing)
        _titleText->setStyle(style);
}

void GradeZonePanel::_layOut()
{
    const int w = width();
    const int titleRow = roundPx(grade_wheel::kTitleRowPx);
    // The reset button sits against the right edge, centred in the title row: with a 28 px row and
    // a 24 px button its top is at 2.
    _reset->move(w - _reset->width(), (titleRow - _reset->height()) / 2);
    const int titleHeight = _titleText->sizeHint().height();
    // The title ends 4 px short of the reset button; max keeps the width from going negative when
    // the panel is narrower than the button.
    _titleText->setGeometry(0, (titleRow - titleHeight) / 2, std::max(0, _reset->x() - 4), titleHeight);

    const int side = std::max(0, roundPx(grade_wheel::wheelSide(w, double(height()))));
    _wheel->setSize(side);
    // Centred horizontally, with its top directly under the title row.
    _wheel->move((w - side) / 2, titleRow);

    // The knob box sits at the bottom of the panel; only when the panel is too short for both it
    // overlaps nothing but runs past the bottom, under the smallest wheel.
    const double box = grade_wheel::knobBoxHeight(w);
    // With height 300, a 60 px box, a 28 px title row and a 200 px wheel, the box top is max(228,
    // 240) = 240.
    const int boxTop = std::max(titleRow + side, roundPx(height() - box));
    const double knob = knobSize(w);
    for (OscRotaryKnob *k : {_contrast, _saturation}) {
        // Props are rebuilt only when the diameter actually changes, keeping each knob's label.
        if (k->knob()->props().size != knob)
            k->setProps(zoneKnob(k->knob()->props().label, knob));
    }
    // Sized from the knobs themselves: their segments' layouts only catch up after this event.
    const QSize contrast = _contrast->knob()->sizeHint();
    _contrastSegment->setGeometry(0, boxTop, contrast.width(), contrast.height());
    const QSize saturation = _saturation->knob()->sizeHint();
    // The saturation knob is aligned to the box's bottom right, so it sits level with the box
    // bottom even when it is shorter than the box.
    _saturationSegment->setGeometry(w - saturation.width(), boxTop + roundPx(box) - saturation.height(),
                                    saturation.width(), saturation.height());
}

/*
 * Builds each gallery card as a plain widget tree. The column and row helpers stack children,
 * knob() fills the knob fields every card shares, and each card ends as a LabeledCard around
 * Panels. Plain controls keep only their own state. Bound controls are wrapped in nested
 * OscPathSegments whose names join into device addresses, as the panel titles show: send/1 around
 * gain gives /send/1/gain. Two controls under the same segments share one address, which is how
 * the twin knob and the paired lamps show each other's changes. The functions return unparented
 * trees for the caller to place.
 */
#include "gallery_sections.h"

#include "binding/osc_checkbox.h"
#include "binding/osc_color_control.h"
#include "binding/osc_dropdown.h"
#include "binding/osc_path_segment.h"
#include "binding/osc_rotary_knob.h"
#include "binding/osc_text_field.h"
#include "binding/osc_value_label.h"
#include "binding/toggle.h"
#include "colour/color_wheel_arc.h"
#include "colour/wheel_marks.h"
#include "controls/cards/labeled_card.h"
#include "controls/cards/panel.h"
#include "controls/grid/control_grid.h"
#include "controls/knob/rotary_knob.h"
#include "controls/surfaces/neumorphic_container.h"
#include "controls/surfaces/neumorphic_inset.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/drag_area.h"
#include "controls/widgets/dv_spinner.h"
#include "controls/widgets/lit_overlay_text.h"
#include "controls/widgets/neumorphic_slider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace gallery {

namespace {

// Every knob made through knob() gets this size.
constexpr double kKnobSize = 64;

// Stacks the children top to bottom with no margins, so nesting columns and rows adds no padding
// of its own.
QWidget *column(std::initializer_list<QWidget *> children, int spacing = 12)
{
    auto *w = new QWidget;
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *child : children)
        layout->addWidget(child);
    return w;
}

// Children are aligned left and centred vertically. The trailing stretch takes the spare width, so
// the children keep their natural sizes, packed to the left.
QWidget *row(std::initializer_list<QWidget *> children, int spacing = 12)
{
    auto *w = new QWidget;
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *child : children)
        layout->addWidget(child, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch();
    return w;
}

// A short caption naming what a control demonstrates.
QLabel *note(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(app_fonts::ui(11));
    label->setStyleSheet(theme::colorRule(theme::textQuiet));
    return label;
}

// Fills the fields that every gallery knob shares. Callers set the rest on the returned props
// (default, snapping, bipolar, integer, segments) before building the knob.
RotaryKnobProps knob(QString label, double min, double max, double value, QString format = QStringLiteral("%.2f"))
{
    RotaryKnobProps p;
    p.label = std::move(label);
    p.min = min;
    p.max = max;
    p.value = value;
    p.format = std::move(format);
    p.size = kKnobSize;
    return p;
}

RotaryKnob *plainKnob(RotaryKnobProps props)
{
    return new RotaryKnob(std::move(props));
}

} // namespace

QWidget *knobsCard()
{
    auto *local = new ControlGrid(6);
    RotaryKnobProps gain = knob(QStringLiteral("Gain"), 0, 1, 0.5);
    // Per the card's note, a long press restores this default.
    gain.defaultValue = 0.5;
    local->addControl(plainKnob(gain));

    RotaryKnobProps angle = knob(QStringLiteral("Angle"), 0, 360, 90, QStringLiteral("%.1f"));
    // There is a snap point at each quarter turn; the threshold 7.2 equals 2 % of the 360-wide
    // range.
    angle.snapConfig.snapPoints = {0, 90, 180, 270, 360};
    angle.snapConfig.threshold = 7.2;
    local->addControl(plainKnob(angle));

    RotaryKnobProps offset = knob(QStringLiteral("Offset"), -100, 100, -35, QStringLiteral("%.0f"));
    // The knob is bipolar, with its default at 0, the centre of −100..100.
    offset.bipolar = true;
    offset.defaultValue = 0;
    local->addControl(plainKnob(offset));

    RotaryKnobProps steps = knob(QStringLiteral("Steps"), 0, 16, 4, QStringLiteral("%d"));
    // The integer flag and the %d format show whole steps from 0 to 16.
    steps.integer = true;
    local->addControl(plainKnob(steps));

    // Sixteen cut-off frequencies spread evenly over the track by fifteen pieces.
    const QList<double> cutoffs = {10, 12, 14, 16, 27, 32, 36, 41, 59, 69, 80, 91, 95, 109, 126, 145};
    RotaryKnobProps cutoff = knob(QStringLiteral("Cutoff"), 10, 145, 36, QStringLiteral("%.0f"));
    cutoff.allowedValues = cutoffs;
    // Segment i maps track fraction i/15 to (i+1)/15 onto cutoffs[i] to cutoffs[i+1]. For example,
    // i = 5 covers 0.333 to 0.4 and values 32 to 36, so the starting value 36 sits at 0.4 of the
    // track. The loop stops at i = 14, giving fifteen segments from sixteen values.
    for (int i = 0; i + 1 < cutoffs.size(); ++i)
        cutoff.segments.append(MappingSegment{i / 15.0, (i + 1) / 15.0, cutoffs[i], cutoffs[i + 1]});
    local->addControl(plainKnob(cutoff));

    // The %+ format always prints a sign, so 2.5 reads as +2.5.
    RotaryKnobProps trim = knob(QStringLiteral("Trim"), -10, 10, 2.5, QStringLiteral("%+.1f"));
    trim.bipolar = true;
    local->addControl(plainKnob(trim));

    // Bound knobs: two on the same address follow each other; dial one and watch the other.
    auto *bound = new ControlGrid(6);
    RotaryKnobProps opacity = knob(QStringLiteral("Opacity"), 0, 1, 1);
    // Inside the send/1 segment added below, this knob sits on /send/1/opacity.
    bound->addControl(new OscPathSegment(QStringLiteral("opacity"), new OscRotaryKnob(opacity)));
    RotaryKnobProps level = knob(QStringLiteral("Gain"), 0, 2, 1);
    level.defaultValue = 1;
    bound->addControl(new OscPathSegment(QStringLiteral("gain"), new OscRotaryKnob(level)));
    level.label = QStringLiteral("Gain (twin)");
    // This knob uses the same "gain" segment as the one above, so both sit on /send/1/gain.
    bound->addControl(new OscPathSegment(QStringLiteral("gain"), new OscRotaryKnob(level)));
    RotaryKnobProps hue = knob(QStringLiteral("Hue"), 0, 360, 0, QStringLiteral("%.1f"));
    hue.snapConfig.snapPoints = {0, 120, 240, 360};
    hue.snapConfig.threshold = 7.2;
    bound->addControl(new OscPathSegment(QStringLiteral("hue"), new OscRotaryKnob(hue)));
    RotaryKnobProps layer = knob(QStringLiteral("Layer"), 0, 7, 0);
    layer.integer = true;
    // Layer moves through whole values from 0 to 7.
    bound->addControl(new OscPathSegment(QStringLiteral("layer"), new OscRotaryKnob(layer)));

    // Wrapping the bound grid in the send/1 segment puts that prefix on every address inside it.
    auto *content = column({
        new Panel(QStringLiteral("Plain knobs"), local),
        new Panel(QStringLiteral("Bound to /send/1/…"), new OscPathSegment(QStringLiteral("send/1"), bound)),
        note(QStringLiteral("Drag sideways (400 px sweeps the range), Ctrl suspends snapping, click the read-out to "
                            "type, double-click pins the drag bar, a long press restores the default.")),
    });
    return new LabeledCard(QStringLiteral("Rotary knobs"), content);
}

QWidget *colourCard()
{
    // The nested segments send/1 and color put the picker on /send/1/color, as its panel title
    // says.
    auto *picker = new OscPathSegment(QStringLiteral("send/1"),
                                      new OscPathSegment(QStringLiteral("color"), new OscColorControl(240, 184, 48, 200)));
    ColorWheelArc::Config lift;
    lift.size = 140;
    lift.arcValue = 0.5;
    // The marks are drawn in order, slot, bipolar arc at the state's arcValue, crosshair, then
    // indicator, so each is painted over the ones before it. This wheel has no OscPathSegment
    // around it and is not bound.
    lift.painter = [](QPainter &p, const WheelPaintState &state) {
        WheelMarks marks(p, state);
        marks.arcSlot();
        marks.bipolarArc(state.arcValue);
        marks.crosshair();
        marks.indicator();
    };
    auto *wheel = new ColorWheelArc(lift);
    auto *content = column({
        new Panel(QStringLiteral("Colour picker: /send/1/color"), picker),
        new Panel(QStringLiteral("Bipolar wheel"), row({wheel})),
    });
    return new LabeledCard(QStringLiteral("Colour"), content);
}

QWidget *switchesCard()
{
    // Both checkboxes sit under output and enable, so they share /output/enable, as the note
    // beside them says.
    auto *checks = new OscPathSegment(QStringLiteral("output"),
                                      row({new OscPathSegment(QStringLiteral("enable"), new OscCheckbox(true)),
                                           new OscPathSegment(QStringLiteral("enable"), new OscCheckbox(true)),
                                           note(QStringLiteral("two lamps on /output/enable"))}));
    // One segment with a multi-part name, send/1/glitch, prefixes both toggles, which end on
    // enable and texture.
    auto *toggles = new OscPathSegment(QStringLiteral("send/1/glitch"),
                                       row({new OscPathSegment(QStringLiteral("enable"), new Toggle(QStringLiteral("Glitch"), true)),
                                            new OscPathSegment(QStringLiteral("texture"), new Toggle(QStringLiteral("Texture")))}));

    // The helper builds a button with a no-op action, then lets the configure lambda apply one
    // variant. The auto parameter lets each call pass a different lambda type.
    auto button = [](const QString &label, auto configure) {
        auto *b = new AppButton;
        b->setLabel(label);
        b->setAction([] {});
        configure(b);
        return b;
    };
    // This button gets no action, unlike the ones made by the helper above.
    auto *disabled = new AppButton;
    disabled->setLabel(QStringLiteral("Disabled"));
    auto *buttons = new QWidget;
    auto *grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    grid->addWidget(button(QStringLiteral("Apply"), [](AppButton *) {}), 0, 0);
    grid->addWidget(button(QStringLiteral("Upload"), [](AppButton *b) { b->setAccent(theme::accent); }), 0, 1);
    grid->addWidget(button(QStringLiteral("Selected"), [](AppButton *b) { b->setSelected(true); }), 1, 0);
    grid->addWidget(disabled, 1, 1);
    grid->addWidget(button(QStringLiteral("Compact"), [](AppButton *b) { b->setCompact(true); }), 2, 0);
    // An empty label with an icon from the current style and a tooltip makes the icon-only
    // variant.
    grid->addWidget(button(QString(), [](AppButton *b) {
                        b->setIcon(b->style()->standardIcon(QStyle::SP_BrowserReload));
                        b->setToolTipText(QStringLiteral("Refresh"));
                    }),
                    2, 1);

    auto *content = column({
        new Panel(QStringLiteral("Checkboxes"), checks),
        new Panel(QStringLiteral("Toggles"), toggles),
        new Panel(QStringLiteral("Buttons"), buttons),
    });
    return new LabeledCard(QStringLiteral("Switches and buttons"), content);
}

QWidget *valuesCard()
{
    auto *rate = new OscDropdown(QStringLiteral("Rate"), {23.976, 24.0, 25.0, 29.97, 30.0, 50.0, 59.94, 60.0}, 59.94);
    auto *space = new OscDropdown(QStringLiteral("Colorspace"), {QStringLiteral("BT.601"), QStringLiteral("BT.709"),
                                                                  QStringLiteral("BT.2020")},
                                  QStringLiteral("BT.709"));
    auto *fps = new OscPathSegment(QStringLiteral("fps"), new OscValueLabel(QStringLiteral("Reported"), QStringLiteral("--"), 90));
    // The two drop-downs and the read-out all sit inside the output segment, and only the read-out
    // adds a segment of its own, fps.
    auto *output = new OscPathSegment(QStringLiteral("output"), row({rate, space, fps}));

    // The text field sits four names deep, on /send/1/text/0/content.
    auto *text = new OscPathSegment(QStringLiteral("send/1/text/0/content"), new OscTextField);
    text->setFixedHeight(72);

    // Neither slider is bound. Each one only sets its maximum, value and length, and the
    // horizontal one also gets a default value.
    auto *horizontal = new NeumorphicSlider;
    horizontal->setMaximum(1);
    horizontal->setValue(0.35);
    horizontal->setDefaultValue(0.5);
    horizontal->setLength(236);
    auto *vertical = new NeumorphicSlider;
    vertical->setAxis(SliderAxis::vertical);
    vertical->setMaximum(100);
    vertical->setValue(70);
    vertical->setLength(120);

    auto *content = column({
        new Panel(QStringLiteral("Drop-downs and read-outs"), output),
        new Panel(QStringLiteral("Overlay text"), text),
        new Panel(QStringLiteral("Sliders"), row({horizontal, vertical})),
    });
    return new LabeledCard(QStringLiteral("Lists and values"), content);
}

QWidget *surfacesCard()
{
    auto *raised = new NeumorphicContainer(6, 10, theme::gallery::raisedSample, QMargins(12, 12, 12, 12));
    // The raised and inset samples get the same minimum size, so they read as a pair in one row.
    raised->setMinimumSize(110, 70);
    auto *inset = new NeumorphicInset(3, 10, theme::panelFace, QMargins(12, 12, 12, 12));
    inset->setMinimumSize(110, 70);

    auto *tile = new NeumorphicContainer(4, 8, theme::gallery::tileSample, QMargins(10, 6, 10, 6));
    auto *tileLayout = new QVBoxLayout(tile);
    // The layout copies the tile's contents margins, so the overlay text sits inside the padding
    // the container was given.
    tileLayout->setContentsMargins(tile->contentsMargins());
    tileLayout->addWidget(new LitOverlayText(QStringLiteral("HDMI")));
    tile->setMinimumSize(150, 70);

    auto *spinner = new DvSpinner;
    auto *drag = new DragArea;
    drag->setMinimumSize(150, 60);
    drag->setToolTip(QStringLiteral("Drag here: the gesture starts after 18 px"));
    auto *dragWell = new NeumorphicInset(3, 6, theme::panelFace, QMargins(6, 6, 6, 6));
    auto *dragLayout = new QVBoxLayout(dragWell);
    // The same margin copy keeps the note and the drag area inside the well's 6 px padding.
    dragLayout->setContentsMargins(dragWell->contentsMargins());
    auto *dragLabel = note(QStringLiteral("drag area: tap or drag"));
    dragLayout->addWidget(dragLabel);
    dragLayout->addWidget(drag);
    // The label shows the last gesture: "tap" on a tap, or the rounded local position while
    // dragging. The label is the context object of both connections, so they end when the label is
    // destroyed.
    QObject::connect(drag, &DragArea::tap, dragLabel, [dragLabel] { dragLabel->setText(QStringLiteral("tap")); });
    QObject::connect(drag, &DragArea::dragUpdate, dragLabel, [dragLabel](QPointF local, QPointF) {
        dragLabel->setText(QStringLiteral("dragging at %1, %2").arg(qRound(local.x())).arg(qRound(local.y())));
    });

    // setWarning adds the example warning to a panel whose content is only a note.
    auto *warned = new Panel(QStringLiteral("Panel with a warning"), note(QStringLiteral("content sits inset")));
    warned->setWarning(QStringLiteral("Example warning"));

    // The samples sit in pairs in the two rows, and the drag well and the warned panel each take a
    // full row.
    auto *content = column({
        row({raised, inset}),
        row({tile, spinner}),
        dragWell,
        warned,
    });
    return new LabeledCard(QStringLiteral("Surfaces"), content);
}

} // namespace gallery

/*
 * Turns one dac_tables control row into its bound widget. Toggles become a CaptionedCheckbox and
 * reg or knob rows a rotary knob, each wrapped in an OscPathSegment at the row's segment; menus
 * become an OscDropdown that receives the segment in its options. make then adds a ControlToolTip
 * when dac_tooltips has text for the segment.
 */
#include "dac_controls.h"

#include "captioned_checkbox.h"
#include "control_tool_tip.h"

#include "binding/osc_dropdown.h"
#include "binding/osc_path_segment.h"
#include "binding/osc_rotary_knob.h"
#include "controls/app_fonts.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "dac/dac_tooltips.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace dac_controls {

namespace {

using Kind = dac_tables::Control::Kind;

constexpr qreal kMenuTextRoomPx = 44; // the button's padding and its chevron

QWidget *knob(const dac_tables::Control &row, double size)
{
    RotaryKnobProps props;
    props.min = row.min;
    props.max = row.max;
    // The row's initial value serves both as the starting value and as the default the knob
    // returns to.
    props.value = row.initial;
    props.defaultValue = row.initial;
    props.format = row.format();
    props.integer = row.integer();
    props.bipolar = row.bipolar;
    props.label = row.label;
    props.size = size;
    auto *bound = new OscRotaryKnob(props);
    // The device measures these; the hand has nothing to set.
    bound->setEnabled(!row.readOnly);
    return new OscPathSegment(row.segment, bound);
}

QWidget *menu(const dac_tables::Control &row)
{
    QVariantList values;
    qreal widest = 0;
    const QFontMetricsF metrics(app_fonts::ui(NeumorphicDropdown::kDefaultFontSize));
    // The menu's values are the item indices 0 to n-1, and displayText maps an index back to its
    // item's text. QList::value gives an empty string for an index out of range.
    for (int i = 0; i < row.items.size(); ++i) {
        values << i;
        widest = std::max(widest, metrics.horizontalAdvance(row.items[i]));
    }
    OscDropdown::Options options;
    options.segment = row.segment;
    options.displayText = [items = row.items](const QVariant &v) { return items.value(v.toInt()); };
    // The button is sized from the widest item measured in the dropdown's default font. For
    // example, a widest item of 80.3 px gives ceil(80.3 + 44) = 125 px.
    options.buttonSize = QSizeF(std::ceil(widest + kMenuTextRoomPx), NeumorphicDropdown::kDefaultButtonHeight);
    return new OscDropdown(row.label, values, int(row.initial), options);
}

} // namespace

QWidget *make(const dac_tables::Control &row, double knobPx, int toolTipDelayMs)
{
    QWidget *control = nullptr;
    switch (row.kind) {
    case Kind::toggle:
        control = new OscPathSegment(row.segment, new CaptionedCheckbox(row.label, row.initial != 0));
        break;
    case Kind::reg:
    case Kind::knob:
        control = knob(row, knobPx);
        break;
    case Kind::menu:
        control = menu(row);
        break;
    }
    // The ControlToolTip takes the control as its QObject parent, so the bare new is owned and
    // goes away with the control. A segment with no text gets no tooltip.
    const QString text = dac_tooltips::textFor(row.segment);
    if (!text.isEmpty())
        new ControlToolTip(control, text, toolTipDelayMs);
    return control;
}

} // namespace dac_controls

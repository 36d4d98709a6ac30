/*
 * Turns the effects panels' control descriptions into bound widgets. The three factories fill a
 * Control with a kind, a knob row whose label and leaf name it, and menu items or a width.
 * makeControl then picks the widget by that kind, and panels hand the built widgets to wrap, which
 * lays them out in a grid of the given number of columns.
 */
#include "send_effects.h"

#include "binding/osc_dropdown.h"
#include "binding/osc_path_segment.h"
#include "binding/toggle.h"
#include "controls/grid/control_grid.h"
#include "controls/widgets/neumorphic_dropdown.h"

namespace send_effects {

BoundKnobRow knob(QString label, QString leaf, double min, double max, double initial, bool bipolar, double snapFraction)
{
    BoundKnobRow row;
    row.label = std::move(label);
    row.leaf = std::move(leaf);
    row.min = min;
    row.max = max;
    row.defaultValue = initial;
    row.format = QStringLiteral("%d");
    row.snapPoints = {initial};
    // The snap window is a share of the whole range: a -100..100 knob with the default 0.015 gives
    // 200 × 0.015 = 3.
    row.snapThreshold = snapFraction * (max - min);
    row.bipolar = bipolar;
    return row;
}

QWidget *makeKnob(const BoundKnobRow &row)
{
    return makeBoundKnob(row, kKnobSize);
}

QWidget *dropdown(const QString &label, const QString &leaf, const QStringList &items, double width)
{
    QVariantList values;
    // Each item's value is its position, so displayText maps a value back to its label; a value
    // past the end of the list shows an empty string.
    for (int i = 0; i < items.size(); ++i)
        values << i;
    OscDropdown::Options options;
    options.segment = leaf;
    options.displayText = [items](const QVariant &v) { return items.value(v.toInt()); };
    options.buttonSize = QSizeF(width, NeumorphicDropdown::kDefaultButtonHeight);
    return new OscDropdown(label, values, 0, options);
}

Control knobControl(BoundKnobRow row)
{
    return {Control::Kind::knob, std::move(row), {}, kDropdownWidth};
}

Control menuControl(QString label, QString leaf, QStringList items, double width)
{
    BoundKnobRow row;
    row.label = std::move(label);
    row.leaf = std::move(leaf);
    return {Control::Kind::menu, std::move(row), std::move(items), width};
}

Control toggleControl(QString label, QString leaf)
{
    BoundKnobRow row;
    row.label = std::move(label);
    row.leaf = std::move(leaf);
    return {Control::Kind::toggle, std::move(row), {}, kDropdownWidth};
}

QWidget *makeControl(const Control &control)
{
    switch (control.kind) {
    case Control::Kind::menu:
        return dropdown(control.row.label, control.row.leaf, control.items, control.width);
    case Control::Kind::toggle:
        return new OscPathSegment(control.row.leaf, new Toggle(control.row.label));
    case Control::Kind::knob:
        // The knob kind breaks out here and is built after the switch, as is any value not listed.
        break;
    }
    return makeKnob(control.row);
}

QWidget *wrap(const QList<QWidget *> &controls, int columns)
{
    auto *grid = new ControlGrid(columns);
    for (QWidget *control : controls)
        grid->addControl(control);
    return grid;
}

} // namespace send_effects

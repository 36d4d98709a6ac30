#include "send_effects.h"

#include "binding/osc_dropdown.h"
#include "controls/grid/control_grid.h"
#include "controls/widgets/neumorphic_dropdown.h"

namespace send_effects {

BoundKnobRow knob(QString label, QString leaf, double min, double max, double initial, bool bipolar)
{
    BoundKnobRow row;
    row.label = std::move(label);
    row.leaf = std::move(leaf);
    row.min = min;
    row.max = max;
    row.defaultValue = initial;
    row.format = QStringLiteral("%d");
    row.snapPoints = {initial};
    row.snapThreshold = kSnapFractionOfRange * (max - min);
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
    for (int i = 0; i < items.size(); ++i)
        values << i;
    OscDropdown::Options options;
    options.segment = leaf;
    options.displayText = [items](const QVariant &v) { return items.value(v.toInt()); };
    options.buttonSize = QSizeF(width, NeumorphicDropdown::kDefaultButtonHeight);
    return new OscDropdown(label, values, 0, options);
}

QWidget *wrap(const QList<QWidget *> &controls, int columns)
{
    auto *grid = new ControlGrid(columns);
    for (QWidget *control : controls)
        grid->addControl(control);
    return grid;
}

} // namespace send_effects

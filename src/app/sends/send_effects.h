#pragma once
// The common controls of the effects panels (shape, colour field, texture, glitch): a knob row with
// integer display and one snap point at its initial value, a menu whose values are the item
// positions, and a grid of a given number of columns. Panels list their controls as data and build
// them with these.

#include "binding/bound_knob_table.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace send_effects {

constexpr double kSnapFractionOfRange = 0.015;
constexpr double kKnobSize = 60;
constexpr double kDropdownWidth = 110;
constexpr int kGridColumns = 4;

// Integer display "%d", snapping to the initial value within snapFraction of the range.
BoundKnobRow knob(QString label, QString leaf, double min, double max, double initial = 0, bool bipolar = false,
                  double snapFraction = kSnapFractionOfRange);
// A bound knob of that row at the common size.
QWidget *makeKnob(const BoundKnobRow &row);
// A bound menu at leaf; item k sends k; starts at 0.
QWidget *dropdown(const QString &label, const QString &leaf, const QStringList &items, double width = kDropdownWidth);
// One row of a panel's table: a knob, a menu or an ON/OFF toggle at a leaf. The knob row's label
// and leaf name the control whatever its kind.
struct Control {
    enum class Kind { knob, menu, toggle };
    Kind kind = Kind::knob;
    BoundKnobRow row;
    QStringList items;            // menu: item k sends k
    double width = kDropdownWidth; // menu
};
Control knobControl(BoundKnobRow row);
Control menuControl(QString label, QString leaf, QStringList items, double width = kDropdownWidth);
Control toggleControl(QString label, QString leaf);
// The bound control of a row.
QWidget *makeControl(const Control &control);

// The controls in a grid of that many columns (takes ownership).
QWidget *wrap(const QList<QWidget *> &controls, int columns = kGridColumns);

} // namespace send_effects

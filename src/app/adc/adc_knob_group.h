#pragma once
// Knobs that share one device address (a window's four edges, the three channel gains) or that need
// a rule of their own between what they show and what they send (the cutoff's table index). Bound
// like any control, through the address segment around it; the knobs themselves stay unbound and
// the group sends and follows the whole address by its rule.

#include "binding/osc_binding.h"
#include "controls/knob/rotary_knob.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class OscRotaryKnob;

class AdcKnobGroup : public QWidget {
    Q_OBJECT
public:
    struct Rule {
        // What the knobs show for a report, one value per knob; nothing when the report is unusable.
        std::function<std::optional<QList<double>>(const OscArgs &)> read;
        // What the knobs' values send, given the values before the change; nothing to send none.
        std::function<std::optional<OscArgs>(const QList<double> &now, const QList<double> &before)> write;
    };

    // knobs: one knob each, their value the initial one; displayAddress is shown in the drag overlay.
    AdcKnobGroup(const QList<RotaryKnobProps> &knobs, Rule rule, const QString &displayAddress,
                 QWidget *parent = nullptr);

    QList<double> values() const { return _values; }
    OscRotaryKnob *knob(int index) const { return _knobs.value(index); }
    int count() const { return int(_knobs.size()); }
    OscBinding &binding() { return *_binding; }

private:
    void _onKnob(int index, double value);
    OscStatus _onOscMessage(const OscArgs &args);

    Rule _rule;
    QList<OscRotaryKnob *> _knobs;
    QList<double> _values;
    OscBinding *_binding;
};

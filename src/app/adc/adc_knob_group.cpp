/*
 * Turns several knobs into one bound control. Each knob turn updates its slot in _values and hands
 * the whole list to the rule's write, which decides what, if anything, is sent. Each incoming
 * message goes through the rule's read and moves every knob the hand isn't dragging. _values
 * mirrors the knobs by index and is all the rule ever sees of them.
 */
#include "adc_knob_group.h"

#include "binding/osc_rotary_knob.h"
#include "controls/grid/control_grid.h"

#include <QVBoxLayout>

AdcKnobGroup::AdcKnobGroup(const QList<RotaryKnobProps> &knobs, Rule rule, const QString &displayAddress,
                           QWidget *parent)
    : QWidget(parent),
      _rule(std::move(rule)),
      _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    auto *grid = new ControlGrid(int(knobs.size()));
    for (const RotaryKnobProps &props : knobs) {
        auto *knob = new OscRotaryKnob(props, false, displayAddress);
        // The group owns the address: a knob alone would take the first argument for its own.
        knob->binding().setBindEnabled(false);
        // Taken before the append, so the index captured by the lambda is the knob's own slot in
        // both _knobs and _values.
        const int index = int(_knobs.size());
        connect(knob, &OscRotaryKnob::changed, this, [this, index](double value) { _onKnob(index, value); });
        _knobs.append(knob);
        _values.append(knob->value());
        grid->addControl(knob);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
}

void AdcKnobGroup::_onKnob(int index, double value)
{
    // Copied before the change so the rule receives both the old and the new list.
    const QList<double> before = _values;
    _values[index] = value;
    if (const std::optional<OscArgs> args = _rule.write(_values, before))
        _binding->sendOsc(*args);
}

OscStatus AdcKnobGroup::_onOscMessage(const OscArgs &args)
{
    const std::optional<QList<double>> shown = _rule.read(args);
    // A report of the wrong length is rejected whole: no knob moves.
    if (!shown || shown->size() != _knobs.size())
        return OscStatus::error;
    for (int i = 0; i < _knobs.size(); ++i) {
        // The hand keeps the knob it is turning; the others follow.
        if (_knobs[i]->knob()->state() == KnobState::dragging)
            continue;
        _knobs[i]->setValue(shown->at(i), false);
        // Read back from the knob rather than from shown, so _values holds what the knob actually
        // took.
        _values[i] = _knobs[i]->value();
    }
    return OscStatus::ok;
}

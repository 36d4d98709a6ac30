#include "bound_knob_table.h"

#include "binding/osc_path_segment.h"
#include "binding/osc_rotary_knob.h"

QWidget *makeBoundKnob(const BoundKnobSpec &spec, double size)
{
    RotaryKnobProps props;
    props.min = spec.min;
    props.max = spec.max;
    props.value = spec.defaultValue;
    props.defaultValue = spec.defaultValue;
    props.format = spec.format;
    props.label = spec.label;
    props.bipolar = spec.bipolar;
    props.size = size;
    props.snapConfig.snapPoints = spec.snapPoints;
    props.snapConfig.threshold = spec.snapThreshold;
    return new OscPathSegment(spec.leaf, new OscRotaryKnob(props));
}

OscRotaryKnob *boundKnobIn(QWidget *wrapper)
{
    const auto *segment = qobject_cast<OscPathSegment *>(wrapper);
    return segment ? qobject_cast<OscRotaryKnob *>(segment->content()) : nullptr;
}

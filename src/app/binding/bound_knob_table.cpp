/*
 * Turns one table row into a rotary knob wrapped in an address segment named by the row's leaf,
 * and recovers that knob from such a wrapper.
 */
#include "bound_knob_table.h"

#include "binding/osc_path_segment.h"
#include "binding/osc_rotary_knob.h"

QWidget *makeBoundKnob(const BoundKnobRow &row, double size)
{
    RotaryKnobProps props;
    props.min = row.min;
    props.max = row.max;
    props.value = row.defaultValue;
    props.defaultValue = row.defaultValue;
    props.format = row.format;
    props.label = row.label;
    props.bipolar = row.bipolar;
    props.size = size;
    props.snapConfig.snapPoints = row.snapPoints;
    props.snapConfig.threshold = row.snapThreshold;
    return new OscPathSegment(row.leaf, new OscRotaryKnob(props));
}

OscRotaryKnob *boundKnobIn(QWidget *wrapper)
{
    const auto *segment = qobject_cast<OscPathSegment *>(wrapper);
    // Null for any widget that is not a segment, or whose content is not a rotary knob.
    return segment ? qobject_cast<OscRotaryKnob *>(segment->content()) : nullptr;
}

#pragma once
// Short ways to build knob properties in tests (g++ 12 warns on designated initializers that leave
// members out).

#include "controls/knob/rotary_knob.h"

inline RotaryKnobProps knobProps(double min, double max, double value, const QString &format = QStringLiteral("%.2f"))
{
    RotaryKnobProps props;
    props.min = min;
    props.max = max;
    props.value = value;
    props.format = format;
    return props;
}

inline SnapConfig snapAt(QList<double> points, double threshold)
{
    SnapConfig config;
    config.snapPoints = std::move(points);
    config.threshold = threshold;
    return config;
}

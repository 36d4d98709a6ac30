#pragma once
// The knobs of the shape panel's "Transform" and "Warp" tabs, as data: one row per knob with its
// label, leaf under the send path, range, default, display and snap.

#include "binding/bound_knob_table.h"

#include <QList>
#include <QStringList>

namespace shape_knobs {

BoundKnobRow scaleX();
BoundKnobRow scaleY();
BoundKnobRow positionX();
BoundKnobRow positionY();
QList<BoundKnobRow> crop();
BoundKnobRow rotation();
QList<BoundKnobRow> keystone();
QList<BoundKnobRow> lens();
QList<BoundKnobRow> animation();
// The "Field" menu of the "Animation" panel: item k sends k.
inline const QString kFieldLeaf = QStringLiteral("shape/warp/field");
inline const QStringList kFieldItems{QStringLiteral("Off"), QStringLiteral("Ripple"), QStringLiteral("Twirl"),
                                     QStringLiteral("Wave")};

} // namespace shape_knobs

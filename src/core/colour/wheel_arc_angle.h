#pragma once
// Where a pointer lies along a wheel's value arc. The arc runs 270 degrees clockwise on screen from
// the lower left (135 degrees) over the top to the lower right (45 degrees); every wheel drags its
// arc the same way, whatever the arc stands for.

#include <QPointF>

// The arc value 0..1 under a pointer at fromCentre (screen coordinates, y down). A pointer in the gap
// at the bottom goes to the nearer end of the arc, never to a value in between.
double wheelArcValueAt(QPointF fromCentre);

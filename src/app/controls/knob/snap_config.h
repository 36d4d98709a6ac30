#pragma once
// How a knob snaps: the values it is drawn to, how close a candidate must come to be captured and how
// far it must move away to be let go again. An empty point list disables snapping.

#include <QList>

enum class SnapBehavior { hard };

struct SnapConfig {
    QList<double> snapPoints;
    // Capture distance in value units.
    double threshold = 0.05;
    // A captured point is released once the candidate is farther than releaseFactor x threshold.
    double releaseFactor = 1.5;
    SnapBehavior behavior = SnapBehavior::hard;

    bool operator==(const SnapConfig &) const = default;
};

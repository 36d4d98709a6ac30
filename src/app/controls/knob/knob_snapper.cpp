/*
 * Picks the snap point nearest to a candidate, breaking exact ties toward the side the value is
 * moving, and holds a captured point until the candidate leaves a wider release zone; setConfig
 * clears the capture only on a real change.
 */
#include "knob_snapper.h"

#include <cmath>

namespace {

int signOf(double x) { return (x > 0) - (x < 0); }

} // namespace

void KnobSnapper::setConfig(SnapConfig config)
{
    if (config != _config)
        _captured.reset();
    _config = std::move(config);
}

double KnobSnapper::snap(double x, double reference, bool controlHeld)
{
    const QList<double> &points = _config.snapPoints;
    if (points.isEmpty())
        return x;
    // Holding Control drops any capture and passes the candidate through.
    if (controlHeld) {
        _captured.reset();
        return x;
    }
    const int direction = signOf(x - reference);
    double nearest = points.front();
    double nearestDistance = std::abs(x - nearest);
    for (qsizetype i = 1; i < points.size(); ++i) {
        const double d = std::abs(x - points[i]);
        // On an exact tie, a later point wins only if it lies on the side the candidate moved
        // toward.
        if (d < nearestDistance || (d == nearestDistance && signOf(points[i] - reference) == direction)) {
            nearest = points[i];
            nearestDistance = d;
        }
    }
    if (_captured) {
        // Inside releaseFactor x threshold the capture holds even when another point is nearer: a
        // threshold of 0.05 with factor 2 keeps it until 0.1 away.
        if (std::abs(x - *_captured) <= _config.releaseFactor * _config.threshold)
            return *_captured;
        _captured.reset();
    }
    if (nearestDistance <= _config.threshold) {
        _captured = nearest;
        return nearest;
    }
    return x;
}

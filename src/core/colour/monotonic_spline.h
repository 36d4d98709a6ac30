#pragma once
// Tone curves through a handful of control points: monotone cubic Hermite interpolation with the
// Fritsch-Carlson tangent limit, so a curve never overshoots its points. MonotonicSpline is the
// curve editor's (unclamped); Lut1D is what the .cube export samples (clamped to [0, 1]). Both work
// in normalised units and extrapolate flat beyond the first and last point.

#include <QPointF>

#include <vector>

// The curve through points already sorted by x, at least two, none negative (the caller filters).
class MonotonicSpline {
public:
    explicit MonotonicSpline(std::vector<QPointF> points);

    double evaluate(double x) const;
    const std::vector<QPointF> &points() const { return _points; }

private:
    std::vector<QPointF> _points;
    std::vector<double> _slopes;   // one secant per segment
    std::vector<double> _tangents; // one per point
};

class Lut1D {
public:
    // Keeps the points whose coordinates are both >= 0 (free slots are negative, a NaN is dropped),
    // sorts them by x, and falls back to the identity when fewer than two remain.
    static Lut1D fromPoints(const std::vector<QPointF> &points);

    double eval(double x) const; // in [0, 1]

    const std::vector<double> &xs() const { return _xs; }
    const std::vector<double> &ys() const { return _ys; }

private:
    Lut1D() = default;
    std::vector<double> _xs;
    std::vector<double> _ys;
    std::vector<double> _ms; // tangents
};

// The free-slot convention: a point with a negative (or not-a-number) coordinate is no point.
bool isCurvePoint(const QPointF &p);

#include "monotonic_spline.h"

#include <algorithm>
#include <cmath>

namespace {

// Initial tangents, then the Fritsch-Carlson limit, segment by segment in ascending order: a
// tangent shared by two segments may be limited twice, the second time from its limited value.
std::vector<double> limitedTangents(const std::vector<double> &slopes)
{
    const std::size_t n = slopes.size() + 1;
    std::vector<double> m(n);
    m.front() = slopes.front();
    m.back() = slopes.back();
    for (std::size_t i = 1; i + 1 < n; ++i)
        m[i] = slopes[i - 1] * slopes[i] > 0 ? (slopes[i - 1] + slopes[i]) / 2 : 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double s = slopes[i];
        if (s == 0) {
            m[i] = 0;
            m[i + 1] = 0;
            continue;
        }
        const double alpha = m[i] / s;
        const double beta = m[i + 1] / s;
        const double length2 = alpha * alpha + beta * beta;
        if (length2 > 9) {
            const double tau = 3 / std::sqrt(length2);
            m[i] = tau * alpha * s;
            m[i + 1] = tau * beta * s;
        }
    }
    return m;
}

// Flat beyond the ends; inside, the Hermite segment (or the straight line when both tangents are
// the secant, so three collinear points give exactly a line).
template <typename X, typename Y>
double hermite(const X &xs, const Y &ys, const std::vector<double> &m, double x)
{
    const std::size_t n = m.size();
    if (n < 2)
        return n == 1 ? ys(0) : x;
    if (x <= xs(0))
        return ys(0);
    if (x >= xs(n - 1))
        return ys(n - 1);
    std::size_t i = 0;
    while (i < n - 2 && x > xs(i + 1))
        ++i;
    const double h = xs(i + 1) - xs(i);
    const double t = (x - xs(i)) / h;
    const double y0 = ys(i);
    const double y1 = ys(i + 1);
    const double s = (y1 - y0) / h;
    if (m[i] == s && m[i + 1] == s)
        return y0 + (y1 - y0) * t;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * h * m[i] + (-2 * t3 + 3 * t2) * y1
           + (t3 - t2) * h * m[i + 1];
}

} // namespace

bool isCurvePoint(const QPointF &p)
{
    return p.x() >= 0 && p.y() >= 0; // false for NaN too
}

MonotonicSpline::MonotonicSpline(std::vector<QPointF> points) : _points(std::move(points))
{
    for (std::size_t i = 0; i + 1 < _points.size(); ++i)
        _slopes.push_back((_points[i + 1].y() - _points[i].y()) / (_points[i + 1].x() - _points[i].x()));
    // Fewer than two points is the caller's mistake; it gives a constant (or the identity), not a crash.
    _tangents = _slopes.empty() ? std::vector<double>(_points.size(), 0.0) : limitedTangents(_slopes);
}

double MonotonicSpline::evaluate(double x) const
{
    return hermite([this](std::size_t i) { return _points[i].x(); }, [this](std::size_t i) { return _points[i].y(); },
                   _tangents, x);
}

Lut1D Lut1D::fromPoints(const std::vector<QPointF> &points)
{
    std::vector<QPointF> kept;
    std::copy_if(points.begin(), points.end(), std::back_inserter(kept), isCurvePoint);
    std::stable_sort(kept.begin(), kept.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    if (kept.size() < 2)
        kept = {QPointF(0, 0), QPointF(1, 1)};
    Lut1D lut;
    std::vector<double> slopes;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        lut._xs.push_back(kept[i].x());
        lut._ys.push_back(kept[i].y());
        if (i + 1 < kept.size()) {
            double h = kept[i + 1].x() - kept[i].x();
            if (h == 0)
                h = 0.000001; // duplicate x: a steep but finite secant
            slopes.push_back((kept[i + 1].y() - kept[i].y()) / h);
        }
    }
    lut._ms = limitedTangents(slopes);
    return lut;
}

double Lut1D::eval(double x) const
{
    const double y = hermite([this](std::size_t i) { return _xs[i]; }, [this](std::size_t i) { return _ys[i]; }, _ms, x);
    return std::clamp(y, 0.0, 1.0);
}

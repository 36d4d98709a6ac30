/*
 * Keeps a fixed-length vector of points in which any slot that isn't a curve point counts as free.
 * It answers the editor's lookups: the first free slot, hit tests by slot order or by distance,
 * and the x-sorted list that feeds both the spline and the OSC arguments. assign rebuilds the
 * slots from the same x, y pairs that args writes. sameAs compares slot by slot, so the same
 * points held in different slots don't match.
 */
#include "curve_slots.h"

#include "monotonic_spline.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

// max(count, 2) guarantees that slots 0 and 1 exist for reset to write; a count of 0 still yields
// two slots.
CurveSlots::CurveSlots(int count) : _slots(size_t(std::max(count, 2)), kFree)
{
    reset();
}

void CurveSlots::reset()
{
    std::fill(_slots.begin(), _slots.end(), kFree);
    _slots[0] = QPointF(0, 0);
    _slots[1] = QPointF(1, 1);
}

bool CurveSlots::isFree(const QPointF &point)
{
    return !isCurvePoint(point);
}

std::optional<int> CurveSlots::firstFree() const
{
    for (int i = 0; i < size(); ++i) {
        if (isFree(_slots[size_t(i)]))
            return i;
    }
    return std::nullopt;
}

std::optional<int> CurveSlots::firstWithin(QPointF p, double radius) const
{
    for (int i = 0; i < size(); ++i) {
        const QPointF &s = _slots[size_t(i)];
        if (!isFree(s) && QLineF(s, p).length() < radius)
            return i;
    }
    return std::nullopt;
}

std::optional<int> CurveSlots::nearestWithin(QPointF p, double radius) const
{
    std::optional<int> best;
    // Seeding with radius means a point exactly at the radius never qualifies. The strict
    // comparison keeps the earlier slot on a tie.
    double bestDistance = radius;
    for (int i = 0; i < size(); ++i) {
        const QPointF &s = _slots[size_t(i)];
        if (isFree(s))
            continue;
        const double d = QLineF(s, p).length();
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<QPointF> CurveSlots::validPoints() const
{
    std::vector<QPointF> points;
    std::copy_if(_slots.begin(), _slots.end(), std::back_inserter(points), isCurvePoint);
    // A stable sort keeps slot order among points with equal x, so args comes out the same for the
    // same slots.
    std::stable_sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    return points;
}

OscArgs CurveSlots::args() const
{
    OscArgs out;
    for (const QPointF &p : validPoints())
        out << p.x() << p.y();
    return out;
}

bool CurveSlots::assign(const OscArgs &args)
{
    // The whole list is checked before any slot is written. Three numbers pass, and the third is
    // ignored; a single number fails.
    if (args.size() < 2 || !std::all_of(args.begin(), args.end(), [](const OscValue &v) { return v.isNumber(); }))
        return false;
    for (int i = 0; i < size(); ++i) {
        // x indexes the x value of slot i's pair: slot 2 reads args[4] and args[5]. A slot with no
        // whole pair left becomes free.
        const qsizetype x = 2 * qsizetype(i);
        const QPointF p = x + 1 < args.size() ? QPointF(args[x].toDouble(), args[x + 1].toDouble()) : kFree;
        // An infinite coordinate would stretch the spline and the plot without bound: no point.
        _slots[size_t(i)] = std::isfinite(p.x()) && std::isfinite(p.y()) ? p : kFree;
    }
    return true;
}

bool CurveSlots::sameAs(const CurveSlots &other, double tolerance) const
{
    // Channels of different lengths never compare equal, whatever their points.
    if (size() != other.size())
        return false;
    for (int i = 0; i < size(); ++i) {
        const QPointF &a = _slots[size_t(i)];
        const QPointF &b = other._slots[size_t(i)];
        if (std::abs(a.x() - b.x()) > tolerance || std::abs(a.y() - b.y()) > tolerance)
            return false;
    }
    return true;
}

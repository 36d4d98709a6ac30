#pragma once
// The control points of one tone curve as the editor keeps them: a fixed number of slots, each a
// point in normalised plot units or free. A slot that is no curve point (a negative coordinate, the
// free marker (-1, -1) among them) is free; slots 0 and 1 start as the curve's two ends.

#include "link/osc_value.h"

#include <QPointF>

#include <optional>
#include <vector>

class CurveSlots {
public:
    static constexpr QPointF kFree{-1, -1};

    // count slots (at least 2) in the initial state: (0, 0), (1, 1), the rest free.
    explicit CurveSlots(int count);

    void reset();
    int size() const { return int(_slots.size()); }
    const QPointF &operator[](int slot) const { return _slots[size_t(slot)]; }
    void set(int slot, QPointF point) { _slots[size_t(slot)] = point; }
    void free(int slot) { _slots[size_t(slot)] = kFree; }

    static bool isFree(const QPointF &point);
    std::optional<int> firstFree() const;
    // The first curve point closer than radius to p, in slot order.
    std::optional<int> firstWithin(QPointF p, double radius) const;
    // The curve point closest to p if it lies closer than radius (the earlier slot on a tie).
    std::optional<int> nearestWithin(QPointF p, double radius) const;

    // The curve points sorted by x: what a spline is built from and what the device is sent.
    std::vector<QPointF> validPoints() const;
    // x0, y0, x1, y1, ... of the curve points sorted by x.
    OscArgs args() const;
    // Slot i becomes (args[2i], args[2i + 1]) while both exist, every other slot is freed; pairs
    // beyond the slot count are dropped and a pair that is not finite frees its slot. False, changing nothing, when an argument is no number or
    // there is not one whole pair.
    bool assign(const OscArgs &args);

    // Slot by slot within tolerance in both coordinates.
    bool sameAs(const CurveSlots &other, double tolerance) const;
    bool operator==(const CurveSlots &other) const = default;

private:
    std::vector<QPointF> _slots;
};

/*
 * Samples the colour-matrix risk on a square grid over one primary's wheel, traces a level line
 * through it, and finds the in-range outline. computeField evaluates one KappaPolynomial per cell
 * and adds the ADC bias check only below risk 2; contour and isPainted then read that grid through
 * at and cellCentre. Pixels are measured from the disc centre with y down, and wheel coordinates
 * with y up and 2 at the rim.
 */
#include "video/primary_wheel_risk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace primary_wheel_risk {

namespace {

constexpr double kDiscSpan = 2; // wheel coordinates at the rim
constexpr double kOutlineAngleStep = 0.05;
constexpr int kOutlineBisections = 10;
// Stand-in for an infinite risk where a contour crosses a singular cell.
constexpr float kFiniteCeiling = 1e6f;

bool inRange(const Gains &gains)
{
    for (double g : gains)
        if (g < 0 || g > 1)
            return false;
    return true;
}

// Used only for interpolation, so an infinite corner still yields a numeric fraction; the corner
// tests against the level use the raw values.
float finite(float v) { return std::isfinite(v) ? v : kFiniteCeiling; }

} // namespace

QPointF Field::cellCentre(int column, int row) const
{
    // half is the centre index: with 5 cells, cell 2 sits at 0 px and cell 0 at -4 px.
    const double half = (cells - 1) / 2.0;
    return {(column - half) * kCellPx, (row - half) * kCellPx};
}

bool Field::isPainted(int column, int row) const
{
    // The negated test paints an infinite risk but never a NaN one.
    if (!(at(column, row) >= 1))
        return false;
    const QPointF p = cellCentre(column, row);
    return p.x() * p.x() + p.y() * p.y() <= kPaintRadiusSq * radiusPx * radiusPx;
}

Field computeField(const std::array<Gains, 3> &primaries, int index, double z, double discRadiusPx)
{
    Field field;
    field.radiusPx = discRadiusPx;
    // Two spare cells keep the grid past the rim: a 100-px radius gives 100 + 2 = 102 cells a
    // side.
    field.cells = int(std::ceil(2 * discRadiusPx / kCellPx)) + 2;
    field.risk.resize(std::size_t(field.cells) * std::size_t(field.cells));
    if (discRadiusPx <= 0)
        return field;
    // The other two primaries in cyclic order; only the squared determinant is used, so their
    // order does not matter.
    const Gains &a = primaries[std::size_t((index + 1) % 3)];
    const Gains &b = primaries[std::size_t((index + 2) % 3)];
    const KappaPolynomial kappa(a, b, index, z);
    std::array<Gains, 3> candidate = primaries;
    for (int row = 0; row < field.cells; ++row) {
        for (int column = 0; column < field.cells; ++column) {
            const QPointF p = field.cellCentre(column, row);
            const double x = p.x() / discRadiusPx * kDiscSpan;
            // Pixel y grows downward and wheel y upward, hence the sign.
            const double y = -p.y() / discRadiusPx * kDiscSpan;
            double risk = std::sqrt(kappa.evaluateKappaSq(x, y)) / kKappaLimit;
            // At risk 2 or more, or for NaN, the condition number alone decides and the bias is
            // skipped.
            if (risk < kBiasSkipRisk) {
                candidate[std::size_t(index)] = wheelCoordsToRgb(x, y, z);
                // The worse of the two ratios: κ 9 gives 0.6 and a bias of 2.85 gives 1.5, so the
                // cell stores 1.5.
                risk = std::max(risk, computeRequiredAdcBias(matrixFromColumns(candidate)) / kBiasLimit);
            }
            field.risk[std::size_t(row * field.cells + column)] = float(risk);
        }
    }
    return field;
}

std::vector<QLineF> contour(const Field &field, double level)
{
    // Marching squares over the cell centres, crossings placed by linear interpolation.
    std::vector<QLineF> lines;
    const auto crossing = [&](int c0, int r0, int c1, int r1) {
        const double v0 = finite(field.at(c0, r0));
        const double v1 = finite(field.at(c1, r1));
        // Equal ends put the crossing midway instead of dividing by zero; the clamp keeps the
        // point on the edge.
        const double t = v1 == v0 ? 0.5 : std::clamp((level - v0) / (v1 - v0), 0.0, 1.0);
        const QPointF p0 = field.cellCentre(c0, r0);
        return p0 + (field.cellCentre(c1, r1) - p0) * t;
    };
    for (int row = 0; row + 1 < field.cells; ++row) {
        for (int column = 0; column + 1 < field.cells; ++column) {
            const bool tl = field.at(column, row) >= level;
            const bool tr = field.at(column + 1, row) >= level;
            const bool br = field.at(column + 1, row + 1) >= level;
            const bool bl = field.at(column, row + 1) >= level;
            // One bit per corner at or above the level; codes 0 and 15 have no crossing.
            const int code = (tl ? 8 : 0) | (tr ? 4 : 0) | (br ? 2 : 0) | (bl ? 1 : 0);
            if (code == 0 || code == 15)
                continue;
            const QPointF top = crossing(column, row, column + 1, row);
            const QPointF right = crossing(column + 1, row, column + 1, row + 1);
            const QPointF bottom = crossing(column, row + 1, column + 1, row + 1);
            const QPointF left = crossing(column, row, column, row + 1);
            switch (code) {
            case 1: case 14: lines.emplace_back(left, bottom); break;
            case 2: case 13: lines.emplace_back(bottom, right); break;
            case 3: case 12: lines.emplace_back(left, right); break;
            case 4: case 11: lines.emplace_back(top, right); break;
            case 6: case 9: lines.emplace_back(top, bottom); break;
            case 7: case 8: lines.emplace_back(left, top); break;
            // In both saddle cases the two segments cut off the corners below the level, so the
            // high corners stay joined.
            case 5: lines.emplace_back(left, top); lines.emplace_back(bottom, right); break;
            case 10: lines.emplace_back(top, right); lines.emplace_back(left, bottom); break;
            default: break;
            }
        }
    }
    return lines;
}

QPolygonF gamutOutline(double z, double discRadiusPx)
{
    QPolygonF outline;
    // A step of 0.05 gives 126 vertices, the last one short of 2π; the polygon is not closed.
    for (double theta = 0; theta < 2 * std::numbers::pi; theta += kOutlineAngleStep) {
        const double c = std::cos(theta), s = std::sin(theta);
        double lo = 0, hi = 1;
        // lo only moves to fractions that tested in range, and ten halvings leave it within 1/1024
        // of hi.
        for (int step = 0; step < kOutlineBisections; ++step) {
            const double mid = (lo + hi) / 2;
            if (inRange(wheelCoordsToRgb(kDiscSpan * mid * c, kDiscSpan * mid * s, z)))
                lo = mid;
            else
                hi = mid;
        }
        outline << QPointF(c * lo, -s * lo) * discRadiusPx;
    }
    return outline;
}

} // namespace primary_wheel_risk

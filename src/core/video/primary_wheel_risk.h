#pragma once
// Where on a primary's wheel the colour matrix turns dangerous. Every cell of a 2-pixel grid over the
// disc stands for a candidate primary (its x and y from the cell, z the primary's own); its risk is
// the worse of the condition number against 15 and the ADC bias against 1.9, so risk >= 1 marks a
// position the operator should not drag the primary to. Also the outline of the positions whose
// gains all stay within 0..1.

#include "video/colour_matrix_risk.h"

#include <QLineF>
#include <QPolygonF>

#include <array>
#include <vector>

namespace primary_wheel_risk {

inline constexpr double kCellPx = 2;
inline constexpr double kKappaLimit = 15;
inline constexpr double kBiasLimit = 1.9;
// Past twice the condition limit the bias cannot change the verdict, so it is not worked out.
inline constexpr double kBiasSkipRisk = 2;
// Risky cells are drawn slightly past the rim so the clipped disc edge is covered too.
inline constexpr double kPaintRadiusSq = 1.1;

struct Field {
    int cells = 0;        // per side
    double radiusPx = 0;  // of the disc
    std::vector<float> risk; // row by row, top row first; infinity where the matrix is singular

    // Centre of cell (column, row) from the disc's centre, in pixels (y down).
    QPointF cellCentre(int column, int row) const;
    float at(int column, int row) const { return risk[std::size_t(row * cells + column)]; }
    // Whether cell (column, row) is drawn as risky: risk >= 1 within the painted radius.
    bool isPainted(int column, int row) const;
};

// primaries: the matrix's three columns; index: the primary whose wheel this is; z: its grey-axis gain.
Field computeField(const std::array<Gains, 3> &primaries, int index, double z, double discRadiusPx);

// The risk = 1 line through the field as segments (from the disc's centre, in pixels).
std::vector<QLineF> contour(const Field &field, double level = 1);

// The in-range outline at z, from the centre, in pixels (y down): for each angle the largest radius
// (found by bisection) at which all three gains lie in 0..1.
QPolygonF gamutOutline(double z, double discRadiusPx);

} // namespace primary_wheel_risk

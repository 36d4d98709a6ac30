#include "video/colour_matrix_risk.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
double dot(const Gains &u, const Gains &v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

Gains cross(const Gains &u, const Gains &v)
{
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

double frobeniusSq(const Matrix3 &m)
{
    double sum = 0;
    for (const auto &row : m)
        for (double v : row)
            sum += v * v;
    return sum;
}

} // namespace

double determinant(const Matrix3 &m)
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
           + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Matrix3 adjugate(const Matrix3 &m)
{
    Matrix3 adj{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cofactor of m[j][i]: the adjugate is the transposed cofactor matrix.
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            adj[i][j] = m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0];
        }
    }
    return adj;
}

double computeConditionNumber(const Matrix3 &m)
{
    const double det = determinant(m);
    if (!(std::abs(det) >= kSingularDeterminant))
        return kInfinity;
    return std::sqrt(frobeniusSq(m) * frobeniusSq(adjugate(m))) / std::abs(det);
}

double computeRequiredAdcBias(const Matrix3 &m)
{
    // Each row's most negative output (the sum of its non-positive entries) has to be lifted back
    // into range. The converter scales its inputs by the largest row swing plus headroom, but that
    // scale multiplies in and divides out again, so the bias is M^-1 applied to the lifts.
    std::array<double, 3> lift{};
    for (int i = 0; i < 3; ++i)
        for (double v : m[i])
            if (v <= 0)
                lift[i] -= v;
    const double det = determinant(m);
    if (!(std::abs(det) >= kSingularDeterminant))
        return kInfinity;
    const Matrix3 adj = adjugate(m);
    double bias = 0;
    for (const auto &row : adj)
        bias = std::max(bias, std::abs((row[0] * lift[0] + row[1] * lift[1] + row[2] * lift[2]) / det));
    return bias;
}

KappaPolynomial::KappaPolynomial(const Gains &otherA, const Gains &otherB, int index, double z)
    : _a(otherA), _b(otherB), _normal(cross(otherA, otherB)), _fixedNormSq(dot(otherA, otherA) + dot(otherB, otherB)),
      _fixedCrossSq(dot(_normal, _normal)), _index(index), _z(z)
{
}

double KappaPolynomial::evaluateKappaSq(double x, double y) const
{
    // The determinant's sign depends on where the candidate sits among the columns, but only its
    // square enters; likewise the sum of the three pairwise cross products is order-free.
    const Gains v = wheelCoordsToRgb(x, y, _z);
    const double d = dot(v, _normal);
    if (!(std::abs(d) >= kSingularDeterminant))
        return kInfinity;
    const double vv = dot(v, v);
    const double va = dot(v, _a);
    const double vb = dot(v, _b);
    // |v x a|^2 = |v|^2 |a|^2 - (v.a)^2 (Lagrange), so no cross product per candidate.
    const double crossSq = _fixedCrossSq + vv * dot(_a, _a) - va * va + vv * dot(_b, _b) - vb * vb;
    return (_fixedNormSq + vv) * crossSq / (d * d);
}

Matrix3 matrixFromColumns(const std::array<Gains, 3> &columns)
{
    Matrix3 m{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m[row][column] = columns[column][row];
    return m;
}

std::array<Gains, 3> columnsOf(const Matrix3 &m)
{
    std::array<Gains, 3> columns{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            columns[column][row] = m[row][column];
    return columns;
}

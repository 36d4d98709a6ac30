#pragma once
// How dangerous a colour matrix is for the analog path: its condition number (how much it magnifies
// noise and rounding when inverted) and the bias the ADC needs so that every component the matrix
// can produce from in-range RGB stays in range. A nearly singular matrix gives huge values for
// both; a singular one gives infinity.

#include "colour/wheel_coords.h"

#include <array>

using Matrix3 = std::array<std::array<double, 3>, 3>; // [row][column]

// Below this |det| a matrix counts as singular.
inline constexpr double kSingularDeterminant = 1e-10;

double determinant(const Matrix3 &m);
Matrix3 adjugate(const Matrix3 &m);

// ||M||_F * ||M^-1||_F (Frobenius); infinity for a singular matrix. The identity gives 3.
double computeConditionNumber(const Matrix3 &m);
// The largest magnitude of M^-1 applied to the negated sums of each row's non-positive entries;
// infinity for a singular matrix. A matrix without negative entries needs none.
double computeRequiredAdcBias(const Matrix3 &m);

// The squared condition number of the matrix whose columns are two fixed primaries and, at column
// index, a candidate primary wheelCoordsToRgb(x, y, z). Everything that does not depend on the
// candidate is worked out once, so a wheel can evaluate thousands of candidates per frame.
class KappaPolynomial {
public:
    KappaPolynomial(const Gains &otherA, const Gains &otherB, int index, double z);

    // Infinity when the candidate makes the matrix singular.
    double evaluateKappaSq(double x, double y) const;

    int index() const { return _index; }
    double z() const { return _z; }

private:
    Gains _a;
    Gains _b;
    Gains _normal;        // a x b: the candidate's determinant is its dot product with this
    double _fixedNormSq;  // |a|^2 + |b|^2
    double _fixedCrossSq; // |a x b|^2
    int _index;
    double _z;
};

// The matrix with the given primaries as its columns.
Matrix3 matrixFromColumns(const std::array<Gains, 3> &columns);
std::array<Gains, 3> columnsOf(const Matrix3 &m);

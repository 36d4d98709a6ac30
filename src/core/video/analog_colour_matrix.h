#pragma once
// The analog path's colour matrix as the format card edits it: rows are the output channels R, G, B,
// columns the three inputs, so column i is primary i (the RGB gains one unit of input i makes). A
// colour space loads its preset; editing a primary makes the space "Custom" and remembers the edited
// primaries, which "Custom" brings back after another space was chosen.

#include "video/colour_matrix_risk.h"

#include <QString>

#include <array>

namespace analog_colour_matrix {

// "RGB" the identity; "YUV" Rec. 709 Y'CbCr to R'G'B' with the inputs in the order Y, Pb, Pr; any
// other name the identity.
Matrix3 presetFor(const QString &colorspace);

// The nine coefficients row by row, as the device takes them.
std::array<float, 9> rowMajor(const Matrix3 &m);

} // namespace analog_colour_matrix

class AnalogColourMatrix {
public:
    static constexpr double kZRange = 2; // z runs -2..2 along a wheel's arc

    // Starts as the "YUV" preset, its primaries saved as nothing yet (the custom ones are the identity).
    AnalogColourMatrix();

    const Matrix3 &matrix() const { return _m; }
    const QString &colorspace() const { return _colorspace; }
    Gains primary(int index) const;
    std::array<Gains, 3> primaries() const { return columnsOf(_m); }
    double z(int index) const { return _z.at(index); }

    // A colour space was chosen: "Custom" restores the saved primaries, anything else loads its
    // preset. Every z follows its primary.
    void setColorspace(const QString &colorspace);

    struct Edit {
        bool becameCustom = false; // the space was something else and is now "Custom"
    };
    // Primary index takes these gains; the three primaries become the saved custom ones.
    Edit setPrimary(int index, const Gains &gains);

    // The matrix as the device reports it. One that is not the current space's preset is a set of
    // edited primaries, which "Custom" brings back later.
    void setMatrix(const Matrix3 &m);

private:
    void _takeZ();

    Matrix3 _m;
    std::array<Gains, 3> _custom;
    std::array<double, 3> _z{};
    QString _colorspace;
};

/*
 * Keeps the analog colour matrix together with the colour space it came from, the last custom
 * primaries and a z coordinate per primary. The constructor and every setter rebuild _m from a
 * preset, from the saved columns, from an edited column or from the device's report. The z values
 * are then refreshed from the columns of _m.
 */
#include "video/analog_colour_matrix.h"

#include "video/analog_format_protocol.h"

#include <cmath>

namespace {

constexpr Matrix3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// The device keeps the coefficients as floats.
constexpr double kReportTolerance = 1e-6;

// Compares element by element within kReportTolerance, so a preset that has passed through the
// device's floats still counts as that preset.
bool nearlyEqual(const Matrix3 &a, const Matrix3 &b)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (std::abs(a[row][column] - b[row][column]) > kReportTolerance)
                return false;
    return true;
}

constexpr Matrix3 kRec709YPbPrToRgb{{{1, 0, 1.5748}, {1, -0.1873, -0.4681}, {1, 1.8556, 0}}};

} // namespace

namespace analog_colour_matrix {

Matrix3 presetFor(const QString &colorspace)
{
    if (colorspace == analog_format_protocol::kYuv)
        return kRec709YPbPrToRgb;
    return kIdentity;
}

std::array<float, 9> rowMajor(const Matrix3 &m)
{
    std::array<float, 9> values{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            values[std::size_t(row * 3 + column)] = float(m[row][column]);
    return values;
}

} // namespace analog_colour_matrix

AnalogColourMatrix::AnalogColourMatrix()
    : _m(analog_colour_matrix::presetFor(analog_format_protocol::kYuv)), _custom(columnsOf(kIdentity)),
      _colorspace(analog_format_protocol::kYuv)
{
    _takeZ();
}

Gains AnalogColourMatrix::primary(int index) const
{
    // at() throws std::out_of_range for an index outside 0..2.
    return columnsOf(_m).at(index);
}

void AnalogColourMatrix::setColorspace(const QString &colorspace)
{
    _colorspace = colorspace;
    _m = colorspace == analog_format_protocol::kCustom ? matrixFromColumns(_custom)
                                                       : analog_colour_matrix::presetFor(colorspace);
    _takeZ();
}

AnalogColourMatrix::Edit AnalogColourMatrix::setPrimary(int index, const Gains &gains)
{
    std::array<Gains, 3> columns = columnsOf(_m);
    columns.at(index) = gains;
    _m = matrixFromColumns(columns);
    _custom = columns;
    // Only the edited column changed, so only its z is recomputed.
    _z.at(index) = rgbToWheelCoords(gains)[2];
    Edit edit;
    if (_colorspace != analog_format_protocol::kCustom) {
        _colorspace = analog_format_protocol::kCustom;
        edit.becameCustom = true;
    }
    return edit;
}

void AnalogColourMatrix::setMatrix(const Matrix3 &m)
{
    const Matrix3 preset = analog_colour_matrix::presetFor(_colorspace);
    // A report within tolerance of the current preset keeps the exact preset and leaves the saved
    // custom primaries alone. Any other matrix is stored as given and saved as custom, while the
    // colour space name stays as it was.
    if (_colorspace != analog_format_protocol::kCustom && nearlyEqual(m, preset)) {
        _m = preset; // the preset as the device's floats hold it
    } else {
        _m = m;
        _custom = columnsOf(m);
    }
    _takeZ();
}

void AnalogColourMatrix::_takeZ()
{
    const std::array<Gains, 3> columns = columnsOf(_m);
    for (int i = 0; i < 3; ++i)
        _z[std::size_t(i)] = rgbToWheelCoords(columns[std::size_t(i)])[2];
}

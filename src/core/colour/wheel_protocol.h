#pragma once
// The device addresses the colour wheels drive: a grade zone's balance, lift and knobs under
// <send>/color/grade/<zone>, and the nine coefficients of a DAC's colour-space matrix under
// <base>/csc. All are floats.

#include <QString>

#include <array>

namespace grade_protocol {

inline const QString kSegment = QStringLiteral("color/grade"); // under the send's segment

// Leaves under a zone ("shadows", "midtones", "highlights").
inline const QString kShiftX = QStringLiteral("shift_x"); // -1..1, screen x
inline const QString kShiftY = QStringLiteral("shift_y"); // -1..1, screen y (down positive)
inline const QString kLift = QStringLiteral("lift");      // -1..1
inline const QString kContrast = QStringLiteral("contrast");     // 0..1
inline const QString kSaturation = QStringLiteral("saturation"); // 0..1

inline constexpr double kNeutralShift = 0;
inline constexpr double kNeutralLift = 0;
inline constexpr double kNeutralKnob = 0.5; // contrast and saturation

} // namespace grade_protocol

namespace csc_protocol {

// Rows are the input primaries R/Pr, G/Y, B/Pb; columns the output R, G, B. Identity is 1 on the
// diagonal and 0 elsewhere.
inline constexpr std::array<std::array<const char *, 3>, 3> kCoefficients{{
    {"r2r", "r2g", "r2b"},
    {"g2r", "g2g", "g2b"},
    {"b2r", "b2g", "b2b"},
}};

// base: the DAC's address, e.g. "/dac/1".
inline QString coefficientAddress(const QString &base, int row, int column)
{
    return base + QStringLiteral("/csc/") + QLatin1String(kCoefficients.at(row).at(column));
}

} // namespace csc_protocol

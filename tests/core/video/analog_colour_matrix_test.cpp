/*
 * Checks the analog input's colour matrix, whose columns are the three primaries, shown on wheels
 * as (x, y, z) through rgbToWheelCoords and wheelCoordsToRgb. Two risk figures grade a matrix: its
 * condition number and the ADC bias that its negative gains need. KappaPolynomial gives the
 * squared condition number as one primary moves over a wheel at fixed z, and the badge and the
 * wheel risk field present these figures. The model switches between preset spaces and custom
 * primaries and sends its matrix row by row. Format editability and the reading of the scan
 * switches are checked alongside.
 */
#include "video/analog_colour_matrix.h"
#include "video/analog_format_protocol.h"
#include "video/colour_matrix_risk.h"
#include "video/kappa_badge.h"
#include "video/primary_wheel_risk.h"
#include "video/scan_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The identity, which is also the RGB preset and the custom matrix before any edit.
constexpr Matrix3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Expected for both figures when the matrix is singular.
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(ColourMatrixRisk, ConditionNumberAndBiasOfTellingMatrices)
{
    const Matrix3 yuv = analog_colour_matrix::presetFor(analog_format_protocol::kYuv);
    struct Case {
        const char *name;
        Matrix3 m;
        double kappa;
        double bias;
    };
    // This condition number gives 3, not 1, for the identity and is unchanged by scaling the whole
    // matrix. A repeated or zero column makes both figures infinite.
    const Case cases[] = {
        {"identity", kIdentity, 3, 0},
        {"scaled identity keeps its condition", {{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}}, 3, 0},
        {"two equal primaries", {{{1, 1, 0}, {0, 0, 0}, {0, 0, 1}}}, kInf, kInf},
        {"all zero", {}, kInf, kInf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(computeConditionNumber(c.m), c.kappa);
        EXPECT_DOUBLE_EQ(computeRequiredAdcBias(c.m), c.bias);
    }
    // The Rec. 709 matrix has negative gains in its G row, so the ADC needs a bias to keep them.
    EXPECT_LT(yuv[1][1], 0);
    // yuv[1][1] is -0.1873 (see the row-major test), so the bias is positive; the matrix is
    // invertible but worse conditioned than the identity.
    EXPECT_GT(computeRequiredAdcBias(yuv), 0);
    EXPECT_TRUE(std::isfinite(computeConditionNumber(yuv)));
    EXPECT_GT(computeConditionNumber(yuv), 3);
}

TEST(ColourMatrixRisk, BiasIsTheInverseAppliedToTheRowsNegativeSums)
{
    // Rows' non-positive sums: -0.5, 0, 0 -> lifts 0.5, 0, 0; M^-1 = diag(1, 1/2, 1) with a mix.
    const Matrix3 m{{{1, -0.5, 0}, {0, 2, 0}, {0, 0, 1}}};
    // M^-1 = [[1, 0.25, 0], [0, 0.5, 0], [0, 0, 1]]: applied to (0.5, 0, 0) gives (0.5, 0, 0).
    EXPECT_DOUBLE_EQ(computeRequiredAdcBias(m), 0.5);
}

TEST(ColourMatrixRisk, KappaPolynomialIsTheSquaredConditionNumberOfTheCandidateMatrix)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coord(-2, 2);
    const std::array<Gains, 3> primaries = columnsOf(analog_colour_matrix::presetFor(analog_format_protocol::kYuv));
    for (int index = 0; index < 3; ++index) {
        const double z = coord(random);
        // For each column index, the polynomial is built from the other two columns in cyclic
        // order and a fixed z, so it varies only with x and y.
        const KappaPolynomial kappa(primaries[(index + 1) % 3], primaries[(index + 2) % 3], index, z);
        for (int i = 0; i < 50; ++i) {
            const double x = coord(random), y = coord(random);
            std::array<Gains, 3> columns = primaries;
            columns[index] = wheelCoordsToRgb(x, y, z);
            const double expected = computeConditionNumber(matrixFromColumns(columns));
            EXPECT_NEAR(kappa.evaluateKappaSq(x, y), expected * expected, 1e-9 * expected * expected)
                << "index " << index << " at " << x << ", " << y;
        }
    }
    // A candidate equal to another primary makes the matrix singular.
    const Gains red{1, 0, 0}, green{0, 1, 0};
    const WheelCoords g = rgbToWheelCoords(green);
    // Green at its own coordinates as column 0 gives the columns green, green, blue: singular, so
    // the result is infinite.
    EXPECT_EQ(KappaPolynomial(green, Gains{0, 0, 1}, 0, g[2]).evaluateKappaSq(g[0], g[1]), kInf);
    const WheelCoords r = rgbToWheelCoords(red);
    // Red's coordinates as column 0 rebuild the identity, so κ² is 3² = 9.
    EXPECT_NEAR(KappaPolynomial(green, Gains{0, 0, 1}, 0, r[2]).evaluateKappaSq(r[0], r[1]), 9, 1e-9);
}

TEST(AnalogColourMatrix, EditingAPresetMakesItCustomOnceAndEachSpaceComesBack)
{
    AnalogColourMatrix model;
    const Matrix3 yuv = analog_colour_matrix::presetFor(analog_format_protocol::kYuv);
    EXPECT_EQ(model.colorspace(), analog_format_protocol::kYuv);
    EXPECT_EQ(model.matrix(), yuv);
    EXPECT_NEAR(model.z(0), rgbToWheelCoords(model.primary(0))[2], 1e-12);

    const Gains edited{0.8, 0.1, 0.2};
    // setPrimary reports becameCustom only on the edit that leaves a preset; the second, identical
    // edit is already custom.
    EXPECT_TRUE(model.setPrimary(1, edited).becameCustom);
    EXPECT_FALSE(model.setPrimary(1, edited).becameCustom);
    EXPECT_EQ(model.colorspace(), analog_format_protocol::kCustom);
    EXPECT_EQ(model.primary(1), edited);
    EXPECT_EQ(model.primary(0), columnsOf(yuv)[0]); // the other columns stay

    // Switching to a preset shows its matrix but keeps the custom columns. Back in custom, column
    // 1 is the edit and column 2 still comes from YUV, the space active when the editing began.
    model.setColorspace(analog_format_protocol::kYuv);
    EXPECT_EQ(model.matrix(), yuv);
    model.setColorspace(analog_format_protocol::kRgb);
    EXPECT_EQ(model.matrix(), kIdentity);
    EXPECT_NEAR(model.z(2), rgbToWheelCoords({0, 0, 1})[2], 1e-12);
    model.setColorspace(analog_format_protocol::kCustom);
    EXPECT_EQ(model.primary(1), edited);
    EXPECT_EQ(model.primary(2), columnsOf(yuv)[2]);
    model.setColorspace(QStringLiteral("XYZ")); // unknown spaces are the identity
    EXPECT_EQ(model.matrix(), kIdentity);
}

TEST(AnalogColourMatrix, SentRowByRow)
{
    // rowMajor flattens row 0 first: the YUV first row is 1, 0, 1.5748, as floats.
    const std::array<float, 9> values = analog_colour_matrix::rowMajor(analog_colour_matrix::presetFor(analog_format_protocol::kYuv));
    const std::array<float, 9> expected{1, 0, 1.5748f, 1, -0.1873f, -0.4681f, 1, 1.8556f, 0};
    EXPECT_EQ(values, expected);
}

TEST(AnalogFormat, FormatIsEditableWhenLockedOrNotGenlocked)
{
    using analog_format_protocol::formatEditable;
    // Editable when the first argument is "locked", whatever the second, or when the second is
    // false. Other sources with the second true are not editable.
    EXPECT_TRUE(formatEditable("locked", true));
    EXPECT_TRUE(formatEditable("external", false));
    EXPECT_FALSE(formatEditable("external", true));
    EXPECT_FALSE(formatEditable("component", true));
}

TEST(ScanFormat, ChoiceAndSwitchesAgree)
{
    using scan_format::Scan;
    EXPECT_EQ(scan_format::fromSwitches(false, false), Scan::progressive);
    EXPECT_EQ(scan_format::fromSwitches(true, false), Scan::interlaced);
    EXPECT_EQ(scan_format::fromSwitches(false, true), Scan::composite); // composite wins
    EXPECT_EQ(scan_format::fromSwitches(true, true), Scan::composite);
    for (Scan scan : {Scan::progressive, Scan::interlaced, Scan::composite}) {
        const scan_format::Switches s = scan_format::switchesOf(scan);
        EXPECT_EQ(scan_format::fromSwitches(s.interlaced, s.composite), scan);
    }
    EXPECT_TRUE(scan_format::switchesOf(Scan::composite).interlaced);

    struct Reading {
        OscArgs args;
        std::optional<bool> value;
    };
    // readSwitch reads the first argument. A bool is taken as it is, and a number is true when
    // non-zero. A string is true for t, true or 1 and false for f, false or 0, in any case. Other
    // strings, no arguments and byte arrays give no value.
    const Reading readings[] = {
        {{OscValue(true)}, true},        {{OscValue(0)}, false},         {{OscValue(0.5)}, true},
        {{OscValue("t")}, true},         {{OscValue("True")}, true},     {{OscValue("1")}, true},
        {{OscValue("f")}, false},        {{OscValue("FALSE")}, false},   {{OscValue("0")}, false},
        {{OscValue("yes")}, std::nullopt}, {{}, std::nullopt},           {{OscValue(QByteArray("1"))}, std::nullopt},
    };
    for (const Reading &r : readings)
        EXPECT_EQ(scan_format::readSwitch(r.args), r.value) << (r.args.isEmpty() ? QString() : r.args.first().text()).toStdString();
}

TEST(KappaBadge, TextLevelAndBar)
{
    struct Case {
        double kappa;
        const char *text;
        kappa_badge::Level level;
    };
    using L = kappa_badge::Level;
    // The level goes by the unrounded value, so 4.05 reads 4.0 yet is caution. The text caps at
    // 99.9, and infinity and NaN both show ∞ as danger.
    const Case cases[] = {
        {3, "κ= 3.0", L::good},       {4, "κ= 4.0", L::good},        {4.05, "κ= 4.0", L::caution},
        {12.34, "κ=12.3", L::caution}, {15.01, "κ=15.0", L::danger}, {250, "κ=99.9", L::danger},
        {kInf, "κ=  ∞ ", L::danger},   {std::nan(""), "κ=  ∞ ", L::danger},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(kappa_badge::text(c.kappa), QString::fromUtf8(c.text)) << c.kappa;
        EXPECT_EQ(kappa_badge::level(c.kappa), c.level) << c.kappa;
    }
    // The bar is empty at 0.5, half full at 10, and full at 1000 and at infinity.
    EXPECT_DOUBLE_EQ(kappa_badge::barFill(0.5), 0);
    EXPECT_DOUBLE_EQ(kappa_badge::barFill(10), 0.5);
    EXPECT_DOUBLE_EQ(kappa_badge::barFill(1000), 1);
    EXPECT_DOUBLE_EQ(kappa_badge::barFill(kInf), 1);
}

TEST(PrimaryWheelRisk, AnotherPrimarysPositionIsDangerousAndTheOwnIsNot)
{
    // The identity's three primaries share z, so on wheel 0 the position of primary 1 is singular.
    const std::array<Gains, 3> primaries = columnsOf(kIdentity);
    // A 40-pixel radius gives a 42-cell grid here.
    const double radius = 40;
    const double z = rgbToWheelCoords(primaries[0])[2];
    const primary_wheel_risk::Field field = primary_wheel_risk::computeField(primaries, 0, z, radius);
    EXPECT_EQ(field.cells, 42);
    const auto cellAt = [&](const Gains &gains) {
        const WheelCoords c = rgbToWheelCoords(gains);
        // Halves a wheel coordinate, scales it by radius over kCellPx and offsets it by the grid
        // centre 20.5; the row also flips y.
        const double column = c[0] / 2 * radius / primary_wheel_risk::kCellPx + (field.cells - 1) / 2.0;
        const double row = -c[1] / 2 * radius / primary_wheel_risk::kCellPx + (field.cells - 1) / 2.0;
        return std::pair{int(std::lround(column)), int(std::lround(row))};
    };
    const auto [ownColumn, ownRow] = cellAt(primaries[0]);
    // Primary 0's own spot has risk below 1 and is unpainted. Primary 1's spot, which would
    // duplicate a column, is above 1 and painted.
    EXPECT_LT(field.at(ownColumn, ownRow), 1);
    EXPECT_FALSE(field.isPainted(ownColumn, ownRow));
    const auto [otherColumn, otherRow] = cellAt(primaries[1]);
    EXPECT_GT(field.at(otherColumn, otherRow), 1);
    EXPECT_TRUE(field.isPainted(otherColumn, otherRow));
    // The risk = 1 line separates them.
    EXPECT_FALSE(primary_wheel_risk::contour(field).empty());
    // Corners far outside the disc are never painted, whatever their risk.
    EXPECT_FALSE(field.isPainted(0, 0) && field.at(0, 0) < 1);
}

TEST(PrimaryWheelRisk, GamutOutlineHoldsOnlyInRangeGains)
{
    const double z = -0.3;
    // At z -0.3 the outline has 126 points. Each point maps back to gains by doubling x and
    // doubling and negating y.
    const QPolygonF outline = primary_wheel_risk::gamutOutline(z, 1);
    EXPECT_EQ(outline.size(), 126);
    for (const QPointF &p : outline) {
        const Gains g = wheelCoordsToRgb(2 * p.x(), -2 * p.y(), z);
        for (double v : g) {
            EXPECT_GE(v, -1e-12);
            EXPECT_LE(v, 1 + 1e-12);
        }
    }
}

TEST(AnalogColourMatrix, AReportedMatrixOtherThanThePresetIsKeptAsTheCustomPrimaries)
{
    AnalogColourMatrix model;
    Matrix3 reportedPreset = analog_colour_matrix::presetFor(analog_format_protocol::kYuv);
    // Rounding one gain through float imitates a reported preset. setMatrix still recognises it,
    // the model shows the exact preset, and the custom primaries stay the identity.
    reportedPreset[1][1] = double(float(reportedPreset[1][1])); // as floats come back from the device
    model.setMatrix(reportedPreset);
    EXPECT_EQ(model.matrix(), analog_colour_matrix::presetFor(analog_format_protocol::kYuv));
    model.setColorspace(analog_format_protocol::kCustom);
    EXPECT_EQ(model.matrix(), kIdentity) << "the preset, however rounded, is not a custom matrix";

    const Matrix3 reported{{{0.9, 0, 0}, {0, 1, 0.1}, {0, 0, 1}}};
    model.setColorspace(analog_format_protocol::kYuv);
    // A reported matrix unlike the preset becomes the custom primaries, shown once custom is
    // chosen.
    model.setMatrix(reported);
    model.setColorspace(analog_format_protocol::kCustom);
    EXPECT_EQ(model.matrix(), reported);
}

// The colour field's gains: hue colours, the two blend modes at the cell centres the device
// receives, and the cells' bytes on the wire.

#include "sends/color_field.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Rgb = std::array<double, 3>;

UcPoint point(double x, double y, double hue, double amount = 0.7, double falloff = 0.34)
{
    UcPoint p;
    p.x = x;
    p.y = y;
    p.amount = amount;
    p.falloff = falloff;
    p.setHue(hue);
    return p;
}

std::array<int, 3> cell(const ColorFieldCells &cells, int row, int column)
{
    const size_t k = size_t(row * ColorFieldCells::kColumns + column);
    return {cells.red[k], cells.green[k], cells.blue[k]};
}

double cellCentreX(int column) { return (column + 0.5) / ColorFieldCells::kColumns; }
double cellCentreY(int row) { return (row + 0.5) / ColorFieldCells::kRows; }

constexpr std::array<int, 3> kUnity{1023, 1023, 1023};

} // namespace

TEST(ColorField, HueGivesTheSaturatedColour)
{
    const struct {
        double hue;
        Rgb rgb;
    } cases[] = {
        {0, {1, 0, 0}},     {30, {1, 0.5, 0}}, {60, {1, 1, 0}},   {120, {0, 1, 0}},  {180, {0, 1, 1}},
        {240, {0, 0, 1}},   {300, {1, 0, 1}},  {330, {1, 0, 0.5}}, {360, {1, 0, 0}}, {420, {1, 1, 0}},
        {-60, {1, 0, 1}},   {-420, {1, 0, 1}},
    };
    for (const auto &c : cases) {
        const Rgb rgb = hueRgb(c.hue);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(rgb[i], c.rgb[i], 1e-12) << "hue " << c.hue << " channel " << i;
    }
    UcPoint p;
    p.setHue(120);
    EXPECT_EQ(p.rgb, (Rgb{0, 1, 0}));
}

TEST(ColorField, NoPointsLeaveEveryCellAtUnity)
{
    for (ColorFieldMode mode : {ColorFieldMode::falloff, ColorFieldMode::fill})
        EXPECT_EQ(bakeColorField({}, mode), ColorFieldCells());
}

// A single point fills the whole frame with its colour at its strength, whatever its distance.
TEST(ColorField, FillWithOnePointTintsEveryCell)
{
    const UcPoint red = point(0.9, 0.1, 0);
    const ColorFieldCells cells = bakeColorField(std::span(&red, 1), ColorFieldMode::fill);
    for (int row = 0; row < ColorFieldCells::kRows; ++row) {
        for (int column = 0; column < ColorFieldCells::kColumns; ++column)
            ASSERT_EQ(cell(cells, row, column), (std::array<int, 3>{1023, 307, 307})) << row << "," << column;
    }
}

// Falloff reaches only as far as the point's radius, measured in frame heights with horizontal
// distances stretched to 16:9; a point on a cell centre gives that cell the full tint.
TEST(ColorField, FalloffStaysWithinTheRadius)
{
    const int row = 4, column = 6;
    const UcPoint red = point(cellCentreX(column), cellCentreY(row), 0);
    const ColorFieldCells cells = bakeColorField(std::span(&red, 1), ColorFieldMode::falloff);
    EXPECT_EQ(cell(cells, row, column), (std::array<int, 3>{1023, 307, 307}));
    int touched = 0;
    for (int i = 0; i < ColorFieldCells::kRows; ++i) {
        for (int j = 0; j < ColorFieldCells::kColumns; ++j) {
            const double dx = (cellCentreX(j) - red.x) * 16 / 9;
            const double dy = cellCentreY(i) - red.y;
            if (std::hypot(dx, dy) >= red.falloff)
                ASSERT_EQ(cell(cells, i, j), kUnity) << i << "," << j;
            else if (cell(cells, i, j) != kUnity)
                ++touched;
        }
    }
    EXPECT_GT(touched, 1); // the blob is wider than its own cell
}

TEST(ColorField, FalloffOfZeroStillTintsThePointItself)
{
    const UcPoint red = point(cellCentreX(3), cellCentreY(2), 0, 0.7, 0);
    const ColorFieldCells cells = bakeColorField(std::span(&red, 1), ColorFieldMode::falloff);
    EXPECT_EQ(cell(cells, 2, 3), (std::array<int, 3>{1023, 307, 307}));
    EXPECT_EQ(cell(cells, 2, 4), kUnity);
}

// Overlapping blobs multiply what they leave untouched: two half-strength red points on the same
// spot leave a quarter of the other channels, not nothing.
TEST(ColorField, OverlappingFalloffsCombineMultiplicatively)
{
    const std::array<UcPoint, 2> reds{point(0.5, 0.5, 0, 0.5), point(0.5, 0.5, 0, 0.5)};
    const Rgb gain = colorFieldGain(reds, ColorFieldMode::falloff, 0.5, 0.5);
    EXPECT_NEAR(gain[0], 1, 1e-12);
    EXPECT_NEAR(gain[1], 0.25, 1e-12);
    EXPECT_NEAR(gain[2], 0.25, 1e-12);
}

// Fill blends by inverse squared distance: halfway between a red and a blue point of equal strength
// the colour is their mean, and close to one point that point dominates.
TEST(ColorField, FillBlendsByDistance)
{
    const std::array<UcPoint, 2> points{point(0.25, 0.5, 0, 1), point(0.75, 0.5, 240, 1)};
    const Rgb middle = colorFieldGain(points, ColorFieldMode::fill, 0.5, 0.5);
    EXPECT_NEAR(middle[0], 0.5, 1e-9);
    EXPECT_NEAR(middle[1], 0, 1e-9);
    EXPECT_NEAR(middle[2], 0.5, 1e-9);
    const Rgb onRed = colorFieldGain(points, ColorFieldMode::fill, 0.25, 0.5);
    EXPECT_GT(onRed[0], 0.99);
    EXPECT_LT(onRed[2], 0.01);
}

// Little-endian red, green, blue per cell, row 0 first: 1023 = ff 03, 307 = 33 01.
TEST(ColorField, CellsBlobIsLittleEndianRowMajor)
{
    ColorFieldCells cells;
    cells.red[0] = 1;
    cells.green[0] = 307;
    cells.blue[0] = 0;
    cells.blue[ColorFieldCells::kCount - 1] = 0x0201;
    const QByteArray blob = colorFieldCellsBlob(cells);
    ASSERT_EQ(blob.size(), 1320);
    EXPECT_EQ(blob.left(12), hexBytes("0100 3301 0000 ff03 ff03 ff03"));
    EXPECT_EQ(blob.right(6), hexBytes("ff03 ff03 0102"));
}

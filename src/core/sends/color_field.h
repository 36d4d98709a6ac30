#pragma once
// The colour field as gains: the points the user places, the gain they give at any place of the
// frame ("Falloff": local blobs; "Fill": an inverse-distance blend of all points), and the 20 x 11
// grid of cell gains the device receives, baked from them.

#include "color_field_protocol.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <span>

// One colour point: where it sits (fractions of the frame), how strong and how wide it is, its hue.
struct UcPoint {
    double x = 0, y = 0;
    double amount = 0.7;   // 0 .. 1
    double falloff = 0.34; // radius in frame heights, 0.05 .. 0.9
    double hue = 0;        // degrees
    std::array<double, 3> rgb{1, 0, 0}; // follows hue: set it through setHue

    void setHue(double degrees);
};

// The fully saturated colour of a hue (any number of degrees, negative ones too), 0 .. 1 each.
std::array<double, 3> hueRgb(double hue);

enum class ColorFieldMode { falloff, fill };

struct ColorFieldCells {
    static constexpr int kColumns = color_field_protocol::kColumns;
    static constexpr int kRows = color_field_protocol::kRows;
    static constexpr int kCount = color_field_protocol::kCellCount;

    // Cell row * kColumns + column; 0 .. 1023, 1023 leaving the channel unchanged.
    std::array<quint16, kCount> red, green, blue;

    ColorFieldCells();
    bool operator==(const ColorFieldCells &) const = default;
};

// The gain (1 = unchanged) at (x, y), fractions of the frame.
std::array<double, 3> colorFieldGain(std::span<const UcPoint> points, ColorFieldMode mode, double x, double y);
// The gain at every cell centre, as the device's integers.
ColorFieldCells bakeColorField(std::span<const UcPoint> points, ColorFieldMode mode);
// The cells as the message's blob: kCellsBlobBytes bytes.
QByteArray colorFieldCellsBlob(const ColorFieldCells &cells);

#pragma once
// The colour field of send 1 on the wire and on the canvas: the gain grid the device multiplies its
// picture by, the two settings the first point switches on, and the editor's fixed numbers.

#include <QString>

#include <chrono>

namespace color_field_protocol {

// "/send/1/color/field/cells" int columns, int rows, blob of columns x rows cells, each three
// little-endian uint16 gains (red, green, blue), row 0 first.
inline const QString kCells = QStringLiteral("/send/1/color/field/cells");
// The parametric basis (0 = "Flat") and the field's switch: the first point placed sets both, so a
// hand-placed field shows at once instead of mixing with a pattern.
inline const QString kFx = QStringLiteral("/send/1/color/field/fx");
inline const QString kEnable = QStringLiteral("/send/1/color/field/enable");
inline constexpr int kFxFlat = 0;
inline constexpr int kEnableOn = 1;

inline constexpr int kColumns = 20;
inline constexpr int kRows = 11;
inline constexpr int kCellCount = kColumns * kRows;
inline constexpr int kChannelsPerCell = 3;
inline constexpr int kBytesPerChannel = 2;
inline constexpr int kCellsBlobBytes = kCellCount * kChannelsPerCell * kBytesPerChannel;
static_assert(kCellsBlobBytes == 1320);
inline constexpr int kUnityGain = 1023; // a cell gain of 1023 leaves the channel as it is

// The cells go out at most this often, however fast the user drags.
inline constexpr std::chrono::milliseconds kCellsIntervalMs{90};

// A press this close (in frame pixels, strictly less) to a point picks it instead of making one.
inline constexpr double kPickRadiusPx = 14;
// Each new point's hue is the previous one's plus this, so neighbouring points differ clearly.
inline constexpr double kHueStepDeg = 47;

// Distances are in frame heights: horizontal fractions of a 16:9 frame are stretched by this.
inline constexpr double kAspect = 16.0 / 9.0;

} // namespace color_field_protocol

#pragma once
// The device addresses of a send's tone curves and of the grade-zone boundaries the curve editor
// drags: the channel leaves under the editor's address, and the boundary leaves under the grade base.

#include <QString>

#include <array>

// The master curve and one per colour channel. The device never hears of Y: the link drops every
// address ending in lut/Y, and the master only drives R, G and B while the editor links them.
enum class CurveChannel { Y, R, G, B };
inline constexpr std::array<CurveChannel, 4> kCurveChannels{CurveChannel::Y, CurveChannel::R, CurveChannel::G,
                                                            CurveChannel::B};

namespace tone_curve_protocol {

inline constexpr int kSlotCount = 16; // control point slots per channel

// The editor sits under this segment of its send: "/send/<n>/color/lut".
inline const QString kEditorSegment = QStringLiteral("color/lut");
// Send 1 carries the grade zones; the other sends have none.
inline const QString kSend1GradeBase = QStringLiteral("/send/1/color/grade");
// The return path grades by zones too.
inline const QString kReturnGradeBase = QStringLiteral("/output/color/grade");

// The leaf under the editor's address: "Y", "R", "G" or "B". Arguments: x0, y0, x1, y1, ... (floats).
QString channelLeaf(CurveChannel channel);

// A zone boundary under the grade base; one float 0..1 each.
enum class GradeLeaf { shadowLevel, shadowBlend, midLevel, midBlend };
inline constexpr std::array<GradeLeaf, 4> kGradeLeaves{GradeLeaf::shadowLevel, GradeLeaf::shadowBlend,
                                                       GradeLeaf::midLevel, GradeLeaf::midBlend};
QString gradeLeafPath(GradeLeaf leaf); // "/shadows/level", ...

} // namespace tone_curve_protocol

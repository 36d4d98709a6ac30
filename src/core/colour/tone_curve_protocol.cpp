/*
 * Maps each curve channel and grade boundary to its address leaf; a value outside the enum's cases
 * yields an empty string.
 */
#include "tone_curve_protocol.h"

namespace tone_curve_protocol {

QString channelLeaf(CurveChannel channel)
{
    switch (channel) {
    // Y gets a leaf like the other channels even though the link drops lut/Y addresses.
    case CurveChannel::Y: return QStringLiteral("Y");
    case CurveChannel::R: return QStringLiteral("R");
    case CurveChannel::G: return QStringLiteral("G");
    case CurveChannel::B: return QStringLiteral("B");
    }
    return {};
}

QString gradeLeafPath(GradeLeaf leaf)
{
    switch (leaf) {
    case GradeLeaf::shadowLevel: return QStringLiteral("/shadows/level");
    case GradeLeaf::shadowBlend: return QStringLiteral("/shadows/blend");
    case GradeLeaf::midLevel: return QStringLiteral("/midtones/level");
    case GradeLeaf::midBlend: return QStringLiteral("/midtones/blend");
    }
    return {};
}

} // namespace tone_curve_protocol

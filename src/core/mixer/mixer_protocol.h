#pragma once
// The mixer's addresses on the device: the source of each send and the picture-in-picture layers
// every send composes from the other sends and the return, with their ranges.

#include <QString>

namespace mixer_protocol {

inline constexpr int kSendCount = 3;
// Layer sources of a send's mixer row: sends 1..3, then the return.
inline constexpr int kLayerSourceCount = 4;
inline constexpr int kReturnLayer = 4;

// The source of send n. On the send page 1..4 are the inputs and 5 is the return; the mixer's 2 x 2
// selector offers inputs 1..3 and sends 4 for the return.
inline const QString kInputSegment = QStringLiteral("input");
inline QString sendInputAddress(int send) { return QStringLiteral("/send/%1/input").arg(send); }
inline constexpr int kSendPageChoices = 5;
inline constexpr int kGridChoices = 4;

// Layer p of send s lives under "/send/<s>/pip/<p>/".
inline const QString kEnabled = QStringLiteral("enabled");         // bool
inline const QString kAlpha = QStringLiteral("alpha");             // real 0..1
inline const QString kKeyY = QStringLiteral("opaque_thres_y");     // int 0..kMaxKeyY
inline const QString kKeyC = QStringLiteral("opaque_thres_c");     // int 0..kMaxKeyC
inline const QString kBlend = QStringLiteral("opaque_blend");      // int: kBlendNone, kBlendKey, kBlendReversed
inline QString pipAddress(int send, int layer, const QString &leaf)
{
    return QStringLiteral("/send/%1/pip/%2/%3").arg(send).arg(layer).arg(leaf);
}

inline constexpr double kMaxKeyY = 4095;
inline constexpr double kMaxKeyC = 255;
inline constexpr int kBlendNone = 0;
inline constexpr int kBlendKey = 1;
inline constexpr int kBlendReversed = 2;

// A level or key at or below this is off; changes this small are not worth a message.
inline constexpr double kActiveEpsilon = 0.0001;
// A reported opacity this close to what the cell shows is the device confirming it.
inline constexpr double kReportedAlphaTolerance = 0.01;

} // namespace mixer_protocol

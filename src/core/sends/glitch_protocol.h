#pragma once
// The glitch stage of a send on the wire: its leaves below the send's path ("/send/<n>/"), the
// device's own reset of the stage, and the values that reset leaves behind. All values are integers
// unless stated.

#include <QString>

namespace glitch_protocol {

inline const QString kGlitchSegment = QStringLiteral("glitch");
// Sent with true: the device returns the whole glitch stage to its reset state.
inline const QString kResetLeaf = QStringLiteral("glitch/reset");
// The Rect Copy panel's switch as the reset names it; the panel itself binds "glitch/gac/enable".
inline const QString kGacEnableLeaf = QStringLiteral("glitch/gac_enable");
inline const QString kWarpEnableLeaf = QStringLiteral("glitch/warp_enable");
inline const QString kUcEnableLeaf = QStringLiteral("glitch/uc_enable");
inline const QString kUcFxLeaf = QStringLiteral("glitch/uc_fx");
// The posterize switch is device-wide; the reset turns it off with an absolute address.
inline const QString kPosterEnable = QStringLiteral("/poster/enable");
// The stage's own switch, reset to false.
inline const QString kEnableLeaf = QStringLiteral("glitch/enable");

// The "Bit Swap" control: a 3-bit mask, Y in bit 0, Cb in bit 1, Cr in bit 2.
inline const QString kBitSwapSegment = QStringLiteral("bit_swap");
inline constexpr int kBitSwapBits = 3;
inline constexpr int kBitSwapMask = (1 << kBitSwapBits) - 1;

// Memory-mirror mask and clamp reset fully open (13 bits).
inline constexpr int kMirrorOpen = 8191;
inline constexpr int kGenlockHysteresisReset = 32;

// Where Rect Copy starts: a 128-pixel square in the middle of a 1920 x 1080 frame, on a 4 x 4 grid.
inline constexpr int kGacX = 896;
inline constexpr int kGacY = 476;
inline constexpr int kGacSize = 128;
inline constexpr int kGacGrid = 4;

} // namespace glitch_protocol

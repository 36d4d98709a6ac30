#pragma once
// The analog input's decoder adjustments and the return's sync settings as the device takes them:
// absolute addresses, the ranges the device accepts and the values it starts with.

#include <QString>

#include <array>

namespace adc_protocol {

// Four integers each: start H, end H, start V, end V.
inline const QString kDeWindow = QStringLiteral("/adv/de");
inline const QString kSyncWindow = QStringLiteral("/adv/sync");
inline constexpr int kWindowValues = 4;
inline constexpr int kWindowHMin = -512;
inline constexpr int kWindowHMax = 511;
inline constexpr int kWindowVMin = -8;
inline constexpr int kWindowVMax = 7;

// One integer each.
inline const QString kHOffset = QStringLiteral("/adv/h_offset");
inline const QString kVOffset = QStringLiteral("/adv/v_offset");
inline constexpr int kOffsetMin = -50;
inline constexpr int kOffsetMax = 50;

// The sampling clock's phase, and its delay-locked loop switched 1/0.
inline const QString kPhase = QStringLiteral("/adv/phase");
inline const QString kDll = QStringLiteral("/adv/dll");
inline constexpr int kPhaseMin = 0;
inline constexpr int kPhaseMax = 63;

// The anti-alias filter: switched on with 15 (every filter stage of the decoder), never 1; its
// cutoff is an index into the decoder's table of frequencies.
inline const QString kAaEnable = QStringLiteral("/adv/aa/enable");
inline const QString kAaBandwidth = QStringLiteral("/adv/aa/bandwidth");
inline constexpr int kAaEnableOn = 15;
inline constexpr int kAaEnableOff = 0;
inline constexpr std::array<int, 16> kCutoffMhz{10, 12, 14, 16, 27, 32, 36, 41, 59, 69, 80, 91, 95, 109, 126, 145};
inline constexpr int kCutoffIndexMax = int(kCutoffMhz.size()) - 1;

// Automatic gain control switched 1/0, and the three channel gains (A·G, B·B, C·R) as floats
// 0..4, which the controller shows halved (0..2, unity 1.00).
inline const QString kAgcEnable = QStringLiteral("/adv/agc/enable");
inline const QString kAgcGain = QStringLiteral("/adv/agc/gain");
inline constexpr int kGainChannels = 3;
inline constexpr double kGainDeviceScale = 2.0;
inline constexpr double kGainShownMax = 2.0;
inline constexpr double kGainShownDefault = 1.0;

// Whether the sends are genlocked to the return (a boolean). The sync mode itself lives at
// return_protocol::kSyncMode.
inline const QString kDacGenlock = QStringLiteral("/dac_genlock");
inline const QString kSyncLocked = QStringLiteral("locked");
inline const QString kSyncComponent = QStringLiteral("component");
inline const QString kSyncExternal = QStringLiteral("external");

} // namespace adc_protocol

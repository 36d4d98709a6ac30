#pragma once
// The device's own network configuration as it speaks it: five settings it reports and takes, and
// the message that makes it apply what it was sent. The device stages the five values and changes
// its address only on "/network/apply", so the controller keeps its link while it sends them.

#include <QString>

#include <array>
#include <chrono>

namespace network_setup_protocol {

inline const QString kHostname = QStringLiteral("/network/hostname"); // text: the name it announces
inline const QString kDhcp = QStringLiteral("/network/dhcp");         // bool (reports may be int, non-zero = on)
inline const QString kIp = QStringLiteral("/network/ip");             // text, dotted IPv4
inline const QString kNetmask = QStringLiteral("/network/netmask");   // text, dotted IPv4
inline const QString kRouter = QStringLiteral("/network/router");     // text, dotted IPv4
inline const QString kApply = QStringLiteral("/network/apply");       // int 1: apply what was sent before

inline constexpr int kApplyValue = 1;

// The settings the device reports, in the order they are sent.
inline const std::array<QString, 5> kReportAddresses{kHostname, kDhcp, kIp, kNetmask, kRouter};
// Everything one apply sends: the five settings, then the apply.
inline constexpr int kApplyMessageCount = 6;

// The notice shown when there is no device to apply the settings to stays this long.
inline constexpr std::chrono::milliseconds kNotConnectedNoticeDuration{4000};

} // namespace network_setup_protocol

#pragma once
// The DNS-SD service type a DELVO announces itself under, with its OSC port as the service's port.

inline constexpr char kDelvoServiceType[] = "_delvo._udp";

#pragma once
// The device's network configuration as the setup form edits it, with the values the form starts
// from before the device has reported its own.

#include <QString>

#include <optional>

#include "link/osc_value.h"

struct NetworkSettings {
    // The name the device announces out of the box (its mDNS name without the ".local" domain).
    static QString defaultHostname();

    QString hostname = defaultHostname();
    bool dhcp = true;
    QString ip = QStringLiteral("192.168.2.75");
    QString netmask = QStringLiteral("255.255.0.0");
    QString router = QStringLiteral("192.168.2.1");

    bool operator==(const NetworkSettings &other) const = default;
};

// What the device reports for a text setting: its first argument must be text, taken trimmed;
// anything else is not a report of that setting.
std::optional<QString> networkTextReport(const OscArgs &args);
// What the device reports for DHCP: a bool, or an int (non-zero is on).
std::optional<bool> networkDhcpReport(const OscArgs &args);

#pragma once
// The setup form's checks of a network configuration, with the texts the form shows under each
// field. Every text is trimmed before it is checked. The three addresses are checked only while
// DHCP is off: the device ignores them then.

#include "network_settings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

enum class NetworkField { hostname, ip, netmask, router };

inline constexpr std::array<NetworkField, 4> kNetworkFields{NetworkField::hostname, NetworkField::ip,
                                                            NetworkField::netmask, NetworkField::router};

// "Hostname", "IP Address", "Netmask", "Router": the field's label, also the start of its
// "… is required" message.
QString networkFieldLabel(NetworkField field);

// One error text per field; empty where the field is valid.
class NetworkSettingsErrors {
public:
    const QString &of(NetworkField field) const { return _errors[std::size_t(field)]; }
    void set(NetworkField field, QString error) { _errors[std::size_t(field)] = std::move(error); }
    bool isValid() const;

private:
    std::array<QString, 4> _errors;
};

namespace network_validation {

// Empty when valid, else the message to show.
QString checkHostname(const QString &text);
// An address field named by label ("IP Address", "Router").
QString checkAddress(const QString &text, const QString &label);
QString checkNetmask(const QString &text);

// The four numbers of a dotted IPv4 text that passes checkAddress, first part highest.
std::optional<std::uint32_t> parseIpv4(const QString &text);

} // namespace network_validation

NetworkSettingsErrors validateNetworkSettings(const NetworkSettings &settings);
// The error of one field alone, under the same rules (an address field is valid while DHCP is on).
QString validateNetworkField(const NetworkSettings &settings, NetworkField field);

#pragma once
// What can be typed into the setup form's fields: a host name takes letters, digits, "." and "-";
// an address digits and "." only. Letters are ASCII ones: the device's names are ASCII, and the
// link sends one byte per character.

#include <QString>

namespace network_input {

bool isHostnameChar(QChar c);
bool isAddressChar(QChar c);

// Whether every character of a text (typed or pasted) may be entered.
bool acceptsHostname(const QString &text);
bool acceptsAddress(const QString &text);

// A field's text as it goes to the device: trimmed, and without control characters, which a
// report from the device may have carried into a field that is not checked (an address while
// DHCP is on) and which the device would otherwise receive raw.
QString sendable(const QString &text);

} // namespace network_input

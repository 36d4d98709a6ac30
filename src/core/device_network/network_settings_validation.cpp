/*
 * Checks each field of a network configuration and returns the message to show, or an empty text
 * when the field is valid. validateNetworkSettings runs validateNetworkField for every field and
 * stores each text in a NetworkSettingsErrors. Within each check, the first rule that fails
 * decides the message.
 */
#include "network_settings_validation.h"

#include <QStringList>

#include <algorithm>
#include <bit>

namespace {

// The whole trimmed name may have at most 253 characters, and each dot-separated label at most 63.
constexpr qsizetype kMaxHostnameChars = 253;
constexpr qsizetype kMaxHostnameLabelChars = 63;

const QString kHostnameRequired = QStringLiteral("Hostname is required");
const QString kHostnameTooLong = QStringLiteral("Hostname is too long");
const QString kInvalidHostname = QStringLiteral("Enter a valid hostname");
const QString kLabelTooLong = QStringLiteral("Hostname label is too long");
const QString kLabelHyphen = QStringLiteral("Hostname labels cannot start/end with -");
const QString kInvalidAddress = QStringLiteral("Enter a valid IPv4 address");
const QString kLeadingZeros = QStringLiteral("Avoid leading zeros");
const QString kInvalidMask = QStringLiteral("Use a valid subnet mask");
const QString kNonContiguousMask = QStringLiteral("Netmask must be contiguous");

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// A label may hold letters, digits and "-" only.
bool isHostnameLabelText(const QString &label)
{
    return !label.isEmpty() && std::all_of(label.begin(), label.end(), [](QChar c) { return isAsciiLetterOrDigit(c) || c == u'-'; });
}

// The value of one part of a dotted address: ASCII digits only (no sign, no blanks), at most 255.
std::optional<int> addressPart(const QString &part)
{
    // An empty part is refused, so "1..2.3" fails. The check inside the loop stops as soon as the
    // value passes 255, so "99999" fails at its third digit (999) instead of overflowing the int.
    if (part.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 255)
            return std::nullopt;
    }
    return value;
}

} // namespace

QString networkFieldLabel(NetworkField field)
{
    switch (field) {
    case NetworkField::hostname: return QStringLiteral("Hostname");
    case NetworkField::ip: return QStringLiteral("IP Address");
    case NetworkField::netmask: return QStringLiteral("Netmask");
    case NetworkField::router: return QStringLiteral("Router");
    }
    return {};
}

bool NetworkSettingsErrors::isValid() const
{
    return std::all_of(_errors.begin(), _errors.end(), [](const QString &e) { return e.isEmpty(); });
}

namespace network_validation {

QString checkHostname(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return kHostnameRequired;
    if (name.size() > kMaxHostnameChars)
        return kHostnameTooLong;
    // A trailing or doubled dot makes an empty label: "host." splits into "host" and "", which is
    // refused.
    for (const QString &label : name.split(u'.')) {
        if (label.isEmpty())
            return kInvalidHostname;
        if (label.size() > kMaxHostnameLabelChars)
            return kLabelTooLong;
        // This check comes before the character check, so "-ab" gets the hyphen message rather
        // than the general one.
        if (label.startsWith(u'-') || label.endsWith(u'-'))
            return kLabelHyphen;
        if (!isHostnameLabelText(label))
            return kInvalidHostname;
    }
    return {};
}

QString checkAddress(const QString &text, const QString &label)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return label + QStringLiteral(" is required");
    const QStringList parts = address.split(u'.');
    if (parts.size() != 4)
        return kInvalidAddress;
    for (const QString &part : parts) {
        if (!addressPart(part))
            return kInvalidAddress;
        // addressPart has already accepted the value, so "010" is refused only for its form. A
        // lone "0" passes.
        if (part.size() >= 2 && part.startsWith(u'0'))
            return kLeadingZeros;
    }
    return {};
}

QString checkNetmask(const QString &text)
{
    // parseIpv4 trims and uses addressPart just like checkAddress, so once this check passes, the
    // dereference below cannot be empty.
    if (QString error = checkAddress(text, networkFieldLabel(NetworkField::netmask)); !error.isEmpty())
        return error;
    const std::uint32_t mask = *parseIpv4(text);
    // These two are refused before the bit test. For all ones, ~mask + 1 is 1, which would pass
    // the test. For zero, the sum wraps to 0, which would give the non-contiguous message.
    if (mask == 0 || mask == 0xFFFFFFFFu)
        return kInvalidMask;
    // The one bits form a single run from the top exactly when the zero bits below them, plus one,
    // make a power of two.
    if (!std::has_single_bit(~mask + 1u))
        return kNonContiguousMask;
    return {};
}

std::optional<std::uint32_t> parseIpv4(const QString &text)
{
    // Leading zeros are not refused here: "010" parses as 10.
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    std::uint32_t combined = 0;
    for (const QString &part : parts) {
        const auto value = addressPart(part);
        if (!value)
            return std::nullopt;
        combined = (combined << 8) | std::uint32_t(*value);
    }
    return combined;
}

} // namespace network_validation

QString validateNetworkField(const NetworkSettings &settings, NetworkField field)
{
    using namespace network_validation;
    switch (field) {
    case NetworkField::hostname: return checkHostname(settings.hostname);
    case NetworkField::ip: return settings.dhcp ? QString() : checkAddress(settings.ip, networkFieldLabel(field));
    case NetworkField::netmask: return settings.dhcp ? QString() : checkNetmask(settings.netmask);
    case NetworkField::router: return settings.dhcp ? QString() : checkAddress(settings.router, networkFieldLabel(field));
    }
    return {};
}

NetworkSettingsErrors validateNetworkSettings(const NetworkSettings &settings)
{
    NetworkSettingsErrors errors;
    // Every field is checked, not only up to the first error, so the form can show all its
    // messages at once.
    for (NetworkField field : kNetworkFields)
        errors.set(field, validateNetworkField(settings, field));
    return errors;
}

/*
 * Validates and stages the device's own network settings and applies them in one step. handle()
 * sends every hostname, DHCP, IP, netmask or router message that carries a value to _stage(),
 * which checks it and keeps it in _staged, the last valid value per address. Those messages
 * without arguments return false, so the device's parameter store answers them. An apply message
 * with a true or nonzero first argument calls _apply(), which moves every staged value into the
 * device's store, empties _staged and reports the stored settings.
 */
#include "network_settings_service.h"

#include "sim_device.h"

#include "device_network/network_setup_protocol.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace {

using namespace network_setup_protocol;

constexpr int kMaxHostnameChars = 253;
constexpr int kMaxHostnameLabelChars = 63;

} // namespace

NetworkSettingsService::NetworkSettingsService(SimDevice &device) : _device(device) {}

bool NetworkSettingsService::isValidHostname(const QString &name)
{
    // One label: letters, digits and hyphens, starting and ending with a letter or digit, so "a-b"
    // matches and "-a", "a-" and the empty label do not.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?$"));
    if (name.isEmpty() || name.size() > kMaxHostnameChars)
        return false;
    // An empty label fails the pattern, so "host." and "a..b" are refused.
    const QStringList labels = name.split(QLatin1Char('.'));
    return std::all_of(labels.begin(), labels.end(), [](const QString &l) {
        return l.size() <= kMaxHostnameLabelChars && label.match(l).hasMatch();
    });
}

bool NetworkSettingsService::isDottedIpv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    return std::all_of(parts.begin(), parts.end(), [](const QString &p) {
        bool ok = false;
        const int v = p.toInt(&ok);
        return ok && p.size() <= 3 && !p.startsWith(QLatin1Char('+')) && !p.startsWith(QLatin1Char('-')) && v >= 0 && v <= 255;
    });
}

bool NetworkSettingsService::handle(const OscMessage &message)
{
    const QString &a = message.address;
    if (a == kApply) {
        // A missing argument or 0/false is still taken as handled, so no other service or the
        // store sees the apply message, and nothing is applied.
        if (!message.args.isEmpty() && (message.args.front().toInt() != 0 || message.args.front().toBool()))
            _apply();
        return true;
    }
    if (a != kHostname && a != kDhcp && a != kIp && a != kNetmask && a != kRouter)
        return false;
    if (message.args.isEmpty())
        return false; // a query: the parameter store answers with the settings in force
    _stage(a, message.args.front());
    return true;
}

void NetworkSettingsService::_stage(const QString &address, const OscValue &value)
{
    bool valid = false;
    OscValue staged = value;
    if (address == kDhcp) {
        valid = value.isBool() || value.isInt();
        // DHCP is staged as a bool whether it came as a bool or an int, so 2 and true store the
        // same value; any other type computes a value here but is then refused because valid stays
        // false.
        staged = value.isBool() ? value.toBool() : value.toInt() != 0;
    } else if (const QString *text = value.stringIf()) {
        staged = text->trimmed();
        valid = address == kHostname ? isValidHostname(staged.toString()) : isDottedIpv4(staged.toString());
    }
    if (!valid) {
        std::fprintf(stderr, "delvo-sim: ignored %s %s\n", qPrintable(address), qPrintable(value.text()));
        return;
    }
    _staged.insert(address, {staged});
}

void NetworkSettingsService::_apply()
{
    // setValue stores without reporting; the reports for all five addresses follow below, once
    // everything is in place.
    for (auto it = _staged.cbegin(); it != _staged.cend(); ++it)
        _device.setValue(it.key(), it.value());
    _staged.clear();
    // Each address is reported only if the store holds a value for it, whether it was just applied
    // or was already there.
    for (const QString &address : {kHostname, kDhcp, kIp, kNetmask, kRouter}) {
        if (const auto value = _device.value(address))
            _device.report(address, *value);
    }
}

/*
 * Builds the send-3 lock-out rule from device reports: send 1's rotation, send 3's source and each
 * input's connected flag. take routes a report to State by its address, and the two address lists
 * name what the views must follow to keep State current. Before any report arrives, the rotation
 * is upright, the source is 0 and no input is connected, so neither the warning nor the lock-out
 * shows.
 */
#include "rotation_lockout.h"

#include <cmath>

namespace rotation_lockout {

bool connectedFlag(const OscValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isNumber())
        return value.toDouble() != 0;
    // Any other value type reads as not connected.
    if (const QString *text = value.stringIf()) {
        const QString t = text->trimmed().toLower();
        return t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("1");
    }
    return false;
}

std::optional<int> sourceNumber(const OscValue &value)
{
    if (value.isInt())
        return int(value.toInt());
    if (value.isDouble()) {
        const double d = value.toDouble();
        // NaN, infinities and magnitudes above 1e6 are rejected so the int conversion cannot
        // overflow; 2.9 gives 2 and -1.5 gives -1.
        if (!std::isfinite(d) || std::abs(d) > 1e6)
            return std::nullopt;
        return int(std::trunc(d));
    }
    if (const QString *text = value.stringIf()) {
        bool ok = false;
        // The text is tried as an int first, then as a number, so "3.0" gives 3.
        const int n = text->trimmed().toInt(&ok);
        if (ok)
            return n;
        const double d = text->trimmed().toDouble(&ok);
        if (ok && std::isfinite(d) && std::abs(d) <= 1e6)
            return int(std::trunc(d));
    }
    return std::nullopt;
}

void State::setInputConnected(int input, bool connected)
{
    // Inputs outside 1..kLockoutInputs are ignored.
    if (input >= 1 && input <= kLockoutInputs)
        _connected[size_t(input - 1)] = connected;
}

bool State::take(const QString &address, const OscArgs &args)
{
    if (args.isEmpty())
        return false;
    const OscValue &value = args.first();
    if (address == kRotationAddress) {
        // A non-number or non-finite rotation is rejected and the previous rotation is kept.
        if (!value.isNumber() || !std::isfinite(value.toDouble()))
            return false;
        _rotation = value.toDouble();
        return true;
    }
    if (address == kSend3InputAddress) {
        const std::optional<int> source = sourceNumber(value);
        if (!source)
            return false;
        _source = *source;
        return true;
    }
    for (int input = 1; input <= kLockoutInputs; ++input) {
        if (address == inputConnectedAddress(input)) {
            // connectedFlag never fails, so any report on a connected address is accepted.
            _connected[size_t(input - 1)] = connectedFlag(value);
            return true;
        }
    }
    return false;
}

bool State::_sourceIsLive(int inputs) const
{
    // Source 0 or a source above inputs is never live; the warning passes 3, so input 4 counts
    // only for the lock-out.
    return _source >= 1 && _source <= inputs && _connected[size_t(_source - 1)];
}

bool State::lockoutShown() const
{
    // With a tolerance of 0.0001, 180.00005 still counts as upright.
    return std::abs(_rotation - kUprightRotation) > kRotationTolerance && _sourceIsLive(kLockoutInputs);
}

QStringList State::warningAddresses()
{
    // The warning does not depend on rotation, so its list leaves the rotation address out.
    QStringList addresses{kSend3InputAddress};
    for (int input = 1; input <= kWarningInputs; ++input)
        addresses << inputConnectedAddress(input);
    return addresses;
}

QStringList State::lockoutAddresses()
{
    QStringList addresses{kRotationAddress, kSend3InputAddress};
    for (int input = 1; input <= kLockoutInputs; ++input)
        addresses << inputConnectedAddress(input);
    return addresses;
}

} // namespace rotation_lockout

/*
 * Turns argument values into the text forms the log, error messages and command-line tool print.
 * text() switches on the held kind and sends reals through formatNumberShort, while formatDouble
 * always keeps a decimal point or an exponent. Both number formatters share nonFiniteText for NaN
 * and infinities and shortest() for std::to_chars shortest round-trip output.
 */
#include "osc_value.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>

QString OscValue::toString() const
{
    const auto *s = stringIf();
    return s ? *s : QString();
}

QByteArray OscValue::toBytes() const
{
    const auto *b = bytesIf();
    return b ? *b : QByteArray();
}

QString OscValue::typeName() const
{
    switch (kind()) {
    case Kind::null: return QStringLiteral("Null");
    case Kind::integer: return QStringLiteral("int");
    case Kind::real: return QStringLiteral("double");
    case Kind::string: return QStringLiteral("String");
    case Kind::boolean: return QStringLiteral("bool");
    case Kind::bytes: return QStringLiteral("Uint8List");
    }
    return {};
}

QString OscValue::text() const
{
    switch (kind()) {
    case Kind::null: return QStringLiteral("null");
    case Kind::integer: return QString::number(toInt());
    // Reals take the short form, so 60.0 reads "60" and a widened 0.1f reads "0.1".
    case Kind::real: return formatNumberShort(toDouble());
    case Kind::string: return toString();
    case Kind::boolean: return toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::bytes: return QString::fromLatin1(toBytes().toHex());
    }
    return {};
}

QString oscArgsJoinedText(const OscArgs &args)
{
    QStringList parts;
    parts.reserve(args.size());
    for (const OscValue &v : args)
        parts << v.text();
    return parts.join(QStringLiteral(", "));
}

QString oscArgsListText(const OscArgs &args)
{
    return QLatin1Char('[') + oscArgsJoinedText(args) + QLatin1Char(']');
}

namespace {

QString nonFiniteText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
}

template <typename T>
QString shortest(T v)
{
    std::array<char, 64> buf{};
    // The buffer is longer than any shortest float or double text, so to_chars has room; only
    // res.ptr is used.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return QString::fromLatin1(buf.data(), res.ptr - buf.data());
}

} // namespace

QString formatDouble(double v)
{
    if (!std::isfinite(v))
        return nonFiniteText(v);
    QString s = shortest(v);
    // to_chars prints 60.0 as "60" but 1e30 as "1e+30", so only the first gets ".0" and reads
    // "60.0".
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

QString formatNumberShort(double v)
{
    if (!std::isfinite(v))
        return nonFiniteText(v);
    // Example: a received 0.1f widens to 0.100000001490116...; casting back to float gives the
    // same value, so the float form "0.1" is printed. A double 0.1 does not survive the cast and
    // prints from the double instead.
    const auto asFloat = static_cast<float>(v);
    if (std::isfinite(asFloat) && static_cast<double>(asFloat) == v)
        return shortest(asFloat);
    return shortest(v);
}

/*
 * Parses a "--param" text into an address and typed OSC arguments, splitting the part after the
 * first "=" at commas.
 */
#include "param_option.h"

namespace {

OscValue typedValue(const QString &text)
{
    // Checked first, so "s:true" stays the text "true" and "s:10" the text "10".
    if (text.startsWith(QLatin1String("s:")))
        return OscValue(text.mid(2));
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        return OscValue(text == QLatin1String("true"));
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    // Whole numbers outside 32 bits fall through to a double: "3000000000" becomes 3e9, "1.5" a
    // double, "abc" text, and an empty item from "1,,2" empty text.
    if (ok && whole >= INT32_MIN && whole <= INT32_MAX)
        return OscValue(int(whole));
    const double number = text.toDouble(&ok);
    if (ok)
        return OscValue(number);
    return OscValue(text);
}

} // namespace

std::optional<ParamOption> parseParamOption(const QString &text)
{
    const qsizetype equals = text.indexOf(u'=');
    // Also refuses a missing "=" (-1) and a lone "/" before it, so an address has at least two
    // characters.
    if (equals <= 1 || !text.startsWith(u'/'))
        return std::nullopt;
    ParamOption option{text.left(equals), {}};
    const QString values = text.mid(equals + 1);
    if (values.isEmpty())
        return option; // an address with no arguments
    for (const QString &value : values.split(u','))
        option.args.append(typedValue(value));
    return option;
}

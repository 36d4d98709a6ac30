/*
 * Reads the first argument of a buttons-locked report as locked or not, trying bool, int and text
 * in turn.
 */
#include "front_panel_lock.h"

std::optional<bool> buttonsLockedFrom(const OscArgs &args)
{
    if (args.isEmpty())
        return std::nullopt;
    const OscValue &value = args.front();
    if (value.isBool())
        return value.toBool();
    if (value.isInt())
        return value.toInt() != 0;
    if (const QString *text = value.stringIf())
        return *text == QLatin1String("T") || *text == QLatin1String("true") || *text == QLatin1String("1");
    return std::nullopt;
}

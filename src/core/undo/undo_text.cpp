/*
 * Turns undo steps into short text for notices and the history. Address paths become capitalised
 * words, each argument is formatted by its kind, and describe combines the two.
 */
#include "undo_text.h"

#include <QStringList>

#include <cmath>

namespace {

QString capitalised(const QString &word)
{
    return word.isEmpty() ? word : word.front().toUpper() + word.mid(1);
}

QString oneValueText(const OscValue &v)
{
    switch (v.kind()) {
    case OscValue::Kind::null: return QStringLiteral("—");
    case OscValue::Kind::integer: return QString::number(v.toInt());
    case OscValue::Kind::real: {
        const double d = v.toDouble();
        // Two decimals read well for gains and positions; a smaller value would read as 0.00.
        if (d == 0.0 || std::abs(d) >= 0.01 || !std::isfinite(d))
            return std::isfinite(d) ? QString::number(d, 'f', 2) : v.text();
        return v.text();
    }
    case OscValue::Kind::string: return u'"' + v.toString() + u'"';
    case OscValue::Kind::boolean: return v.toBool() ? QStringLiteral("on") : QStringLiteral("off");
    case OscValue::Kind::bytes: return QStringLiteral("%1 bytes").arg(v.toBytes().size());
    }
    // Reached only for a kind the switch does not list.
    return {};
}

} // namespace

namespace undo_text {

QString addressLabel(const QString &address)
{
    QStringList words;
    for (const QString &piece : address.split(u'/', Qt::SkipEmptyParts)) {
        for (const QString &word : piece.split(u'_', Qt::SkipEmptyParts))
            words << capitalised(word);
    }
    return words.join(u' ');
}

QString valueText(const OscArgs &args)
{
    if (args.isEmpty())
        return QStringLiteral("—");
    if (args.size() == 1)
        return oneValueText(args.front());
    QStringList parts;
    for (const OscValue &v : args)
        parts << oneValueText(v);
    return u'(' + parts.join(QStringLiteral(", ")) + u')';
}

QString describe(const UndoStep &step)
{
    // With no label and several changes, only the first address is named: three changes starting
    // at /send/1/gain read "Send 1 Gain and 2 more".
    if (!step.label.isEmpty())
        return step.label;
    if (step.changes.empty())
        return {};
    const UndoChange &first = step.changes.front();
    if (step.changes.size() == 1)
        return addressLabel(first.address) + u' ' + valueText(first.before) + QStringLiteral(" → ") + valueText(first.after);
    return QStringLiteral("%1 and %2 more").arg(addressLabel(first.address)).arg(step.changes.size() - 1);
}

} // namespace undo_text

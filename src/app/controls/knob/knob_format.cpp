/*
 * Turns knob values into text and reads typed text back into values. readOut and dragBarLabel both
 * use digitsOf, which rounds the magnitude to the format's decimals and splits it into whole part
 * and fraction, and signOf, which adds a '-' or a forced '+'. effectiveFormat and parseFormat
 * reduce a printf-like format to a ReadOutFormat, and integerWidth gives the padding width.
 * dimmedSpan and editorText find and strip the zero padding, while editorMaxLength and parseTyped
 * bound and read typed entry.
 */
#include "knob_format.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace knob_format {

namespace {

// Magnitude with the given decimals, split into whole part and fraction (empty without decimals).
struct Digits {
    QString whole;
    QString fraction;
    bool negative = false;
};

Digits digitsOf(double value, int decimals)
{
    // Formatting the magnitude with 'f' does the rounding. For example, -0.04 with 1 decimal
    // becomes "0.0".
    const QString text = QString::number(std::abs(value), 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    Digits d;
    d.whole = point < 0 ? text : text.left(point);
    d.fraction = point < 0 ? QString() : text.mid(point + 1);
    // A value that rounds to zero shows no minus sign.
    const bool allZero = std::all_of(text.cbegin(), text.cend(),
                                     [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
    // In that case the text is all zeros, so negative is false and "-0.0" never appears.
    d.negative = value < 0 && !allZero;
    return d;
}

QString signOf(const Digits &d, ReadOutFormat format)
{
    if (d.negative)
        return QStringLiteral("-");
    // A forced plus also applies to zero: 0 with plus reads "+0".
    return format.plus ? QStringLiteral("+") : QString();
}

QString withFraction(const QString &head, const Digits &d)
{
    return d.fraction.isEmpty() ? head : head + QLatin1Char('.') + d.fraction;
}

} // namespace

QString effectiveFormat(const QString &format, bool integer)
{
    if (!integer)
        return format;
    // Matches formats that already show no decimals, such as "%.0f" or "%+3.0f".
    static const QRegularExpression zeroDecimals(QStringLiteral("%\\+?\\d*\\.0f"));
    if (zeroDecimals.match(format).hasMatch())
        return format;
    if (format.contains(QLatin1String("%d"))) {
        QString replaced = format;
        return replaced.replace(QLatin1String("%d"), QLatin1String("%.0f"));
    }
    // Any other format, for example "%.2f" or "%+.1f", becomes a plain "%.0f".
    return QStringLiteral("%.0f");
}

ReadOutFormat parseFormat(const QString &effective)
{
    static const QRegularExpression pattern(QStringLiteral("%(\\+)?(\\d*)\\.?(\\d*)([fd])"));
    const QRegularExpressionMatch m = pattern.match(effective);
    ReadOutFormat f;
    // When nothing matches, the defaults stay: no plus and 2 decimals.
    if (!m.hasMatch())
        return f;
    f.plus = !m.captured(1).isEmpty();
    if (m.captured(4) == QLatin1String("d")) {
        f.decimals = 0;
        return f;
    }
    bool ok = false;
    const int decimals = m.captured(3).toInt(&ok);
    // An empty decimals capture, as in "%f" or "%5f", fails toInt and falls back to 2.
    f.decimals = ok ? decimals : 2;
    return f;
}

int integerWidth(double min, double max)
{
    const double largest = std::max(std::abs(min), std::abs(max));
    // Example: for the range -12.5..360 the largest magnitude is 360, which gives "360" and a
    // width of 3. For 0..0.5 the whole part is "0", which gives a width of 1.
    const QString whole = QString::number(std::floor(largest), 'f', 0);
    return std::max<int>(1, int(whole.size()));
}

QString readOut(double value, ReadOutFormat format, int width)
{
    const Digits d = digitsOf(value, format.decimals);
    // Example: 5 in 0..360 with "%.1f" has whole part "5", padded to "005", and fraction "0",
    // giving "005.0". The value -5 gives "-005.0".
    return withFraction(signOf(d, format) + d.whole.rightJustified(width, QLatin1Char('0')), d);
}

DimmedSpan dimmedSpan(const QString &text)
{
    int start = 0;
    if (!text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')))
        start = 1;
    // The search starts after any sign.
    qsizetype wholeEnd = text.indexOf(QLatin1Char('.'), start);
    if (wholeEnd < 0)
        wholeEnd = text.size();
    int length = 0;
    // The last digit of the whole part always stays bright.
    while (start + length < wholeEnd - 1 && text[start + length] == QLatin1Char('0'))
        ++length;
    return {start, length};
}

QString editorText(const QString &readOut)
{
    const DimmedSpan span = dimmedSpan(readOut);
    QString text = readOut;
    // Removing the span turns "-000" into "-0" and "005.0" into "5.0".
    return text.remove(span.start, span.length);
}

int editorMaxLength(double min, double max, const QString &format)
{
    static const QRegularExpression pattern(QStringLiteral("%[+]?(\\d*)\\.?(\\d*)f"));
    const QRegularExpressionMatch m = pattern.match(format);
    int decimals = 2;
    if (m.hasMatch() && !m.captured(2).isEmpty())
        decimals = m.captured(2).toInt();
    // Example: -100..100 with "%.1f" allows 3 + 1 + 1 + 1 = 6 characters.
    return integerWidth(min, max) + (min < 0 ? 1 : 0) + (decimals > 0 ? 1 : 0) + decimals;
}

std::optional<double> parseTyped(const QString &text)
{
    QString kept;
    for (QChar c : text) {
        // Spaces, letters and commas are dropped before parsing, so "1,5" reads as 15.
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+'))
            kept += c;
    }
    bool ok = false;
    // The C locale fixes '.' as the decimal point whatever the system locale. The next check
    // rejects any result that is not finite.
    const double value = QLocale::c().toDouble(kept, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString dragBarLabel(double value, ReadOutFormat format, int width, bool minNegative)
{
    const Digits d = digitsOf(value, format.decimals);
    const int headWidth = width + ((minNegative || format.plus) ? 1 : 0);
    // Example: 5 with width 3, a negative min and "%.1f" pads the head "5" with spaces to 4
    // characters, giving "   5.0". The value -5 gives "  -5.0".
    return withFraction((signOf(d, format) + d.whole).rightJustified(headWidth, QLatin1Char(' ')), d);
}

} // namespace knob_format

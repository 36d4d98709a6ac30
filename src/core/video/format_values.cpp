/*
 * Turns raw device values into what the format tiles show, and falls back to a neutral result
 * instead of failing: 0 for a rate or depth that does not parse, -1 for a source that does not
 * parse, and the send's own number when nothing has been reported.
 */
#include "format_values.h"

#include "video_format_protocol.h"

#include <cmath>

namespace format_values {

bool isTrue(const OscValue &value)
{
    if (value.isBool())
        return value.toBool();
    const QString text = value.text().toLower();
    return text == u"t" || text == u"true" || text == u"1";
}

bool isStrictlyTrue(const OscValue &value) { return value.isBool() && value.toBool(); }

double frameRate(const OscValue &value)
{
    if (value.isNumber())
        return std::isfinite(value.toDouble()) ? value.toDouble() : 0.0;
    bool ok = false;
    const double rate = value.isString() ? value.text().trimmed().toDouble(&ok) : 0.0;
    return ok && std::isfinite(rate) ? rate : 0.0;
}

int bitDepth(const OscValue &value)
{
    if (value.isInt())
        return int(value.toInt());
    if (value.isDouble()) {
        const double depth = value.toDouble();
        return std::abs(depth) < 1e9 ? int(depth) : 0; // NaN and out-of-range values do not convert
    }
    bool ok = false;
    // A value that is not an int, a double or a string gives 0.
    const int depth = value.isString() ? value.text().trimmed().toInt(&ok) : 0;
    return ok ? depth : 0;
}

QString frameRateText(double rate, std::optional<bool> interlaced)
{
    // Always two decimals, so 50 becomes "50.00" and 59.94 stays "59.94".
    QString text = QString::number(rate, 'f', 2);
    if (interlaced)
        text += *interlaced ? u'i' : u'p';
    return text;
}

QString inputLabel(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        // A newline or escape inside a label would break every view of it and the device's own.
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            kept.append(c);
    }
    // The control characters go first, so trailing spaces they hid are trimmed too; the
    // 16-character cut comes last and counts only kept characters.
    return kept.trimmed().left(video_format_protocol::kMaxLabelChars);
}

int sendSource(int send, const std::optional<OscValue> &lastValue)
{
    if (!lastValue)
        return send;
    if (lastValue->isInt())
        return int(lastValue->toInt());
    bool ok = false;
    const int source = lastValue->text().trimmed().toInt(&ok);
    // -1 is none of the sources 1..5.
    return ok ? source : -1;
}

} // namespace format_values

/*
 * Finds escape sequences of the form ESC [ digits-and-semicolons letter in the device's terminal
 * text. parseRuns cuts the text only at sequences ending in 'm', updates one running style from
 * their codes and emits the text between them as runs. plainText drops such sequences whatever
 * their final letter. An ESC that does not start a complete sequence stays as an ordinary
 * character.
 */
#include "ansi_text.h"

#include <QStringView>

namespace {

constexpr QChar kEscape(0x1B);
constexpr QChar kCarriageReturn(u'\r');

bool isParameterChar(QChar c) { return (c >= u'0' && c <= u'9') || c == u';'; }
bool isFinalLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// The end (one past the final character) of an "ESC [ params X" sequence starting at from, where X
// satisfies isFinal; -1 when none starts there.
template <typename IsFinal>
qsizetype sequenceEnd(QStringView text, qsizetype from, IsFinal isFinal)
{
    // Testing from + 1 before reading it means a lone ESC at the end of the text returns -1
    // instead of indexing past it.
    if (text[from] != kEscape || from + 1 >= text.size() || text[from + 1] != u'[')
        return -1;
    qsizetype i = from + 2;
    while (i < text.size() && isParameterChar(text[i]))
        ++i;
    // A sequence cut off before its final letter is not a sequence, so "ESC[31" with no letter
    // stays in the text.
    return i < text.size() && isFinal(text[i]) ? i + 1 : -1;
}

void applyCode(int code, AnsiStyle &style)
{
    // Codes are applied in turn: "0;1" ends bold, while "1;0" ends plain.
    if (code == 0)
        style = AnsiStyle{};
    else if (code == 1)
        style.bold = true;
    else if (code == 2)
        style.dim = true;
    else if (code == 22)
        style.bold = style.dim = false;
    else if (code >= 30 && code <= 37)
        style.colour = AnsiColour{code - 30, false};
    else if (code >= 90 && code <= 97)
        style.colour = AnsiColour{code - 90, true};
    else if (code == 39)
        style.colour.reset();
}

// "1;31" applied in order; an empty or unparseable part counts as 0, as does no parameter at all.
void applyParameters(QStringView parameters, AnsiStyle &style)
{
    for (QStringView part : parameters.split(u';')) {
        bool ok = false;
        const int code = part.toInt(&ok);
        // The empty parameters of "ESC[m" split into one empty part, so that sequence resets the
        // style like code 0.
        applyCode(ok ? code : 0, style);
    }
}

} // namespace

namespace ansi {

QList<AnsiRun> parseRuns(const QString &input)
{
    QString text = input;
    // Carriage returns are removed before scanning, so the indexes below refer to the cleaned
    // text.
    text.remove(kCarriageReturn);
    QList<AnsiRun> runs;
    AnsiStyle style;
    qsizetype runStart = 0;
    const auto emitRun = [&](qsizetype end) {
        if (end > runStart)
            runs.append({text.mid(runStart, end - runStart), style});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != kEscape)
            continue;
        const qsizetype end = sequenceEnd(text, i, [](QChar c) { return c == u'm'; });
        if (end < 0)
            continue;
        emitRun(i);
        // The parameters lie between "ESC [" and the final 'm'. For "ESC[1m" at i = 0, end is 4,
        // so the slice starts at 2 with length 1.
        applyParameters(QStringView(text).sliced(i + 2, end - 1 - (i + 2)), style);
        runStart = end;
        i = end - 1;
    }
    emitRun(text.size());
    return runs;
}

QString plainText(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == kCarriageReturn)
            continue;
        if (text[i] == kEscape) {
            const qsizetype end = sequenceEnd(text, i, isFinalLetter);
            if (end >= 0) {
                i = end - 1;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

} // namespace ansi

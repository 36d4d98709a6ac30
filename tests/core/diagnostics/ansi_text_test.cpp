// The report's terminal colours turned into styled runs, and the plain text a person copies.

#include "diagnostics/ansi_text.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The style of unstyled text and of text after a reset: no colour, neither bold nor dim.
constexpr AnsiStyle kPlain{};
// The style fields are colour, bold, dim in that order, so bold() with no argument is bold text
// that has no colour.
constexpr AnsiStyle bold(std::optional<AnsiColour> colour = {}) { return {colour, true, false}; }
constexpr AnsiStyle coloured(int index, bool bright = false) { return {AnsiColour{index, bright}, false, false}; }

// Renders runs for failure messages as "[text|colour flags]", where a bright colour index 4 prints
// as "4b" and no colour prints as "-".
std::string describe(const QList<AnsiRun> &runs)
{
    std::string out;
    for (const AnsiRun &r : runs) {
        out += "[" + r.text.toStdString() + "|";
        out += r.style.colour ? std::to_string(r.style.colour->index) + (r.style.colour->bright ? "b" : "") : "-";
        out += std::string(r.style.bold ? " bold" : "") + (r.style.dim ? " dim" : "") + "] ";
    }
    return out;
}

} // namespace

// Traced from the cases: 0, an empty code or an empty part resets everything, 22 clears bold and
// dim, and 39 clears only the colour, so bold stays. 30–37 give colours 0–7 and 90–97 the bright
// ones, so 94 gives 4 bright. Unknown codes are skipped, and consecutive codes merge into one
// style. Other escapes, such as 2K or ?25l, and an unfinished sequence stay in the text. CRLF
// becomes LF.
TEST(AnsiText, SplitsTheReportIntoStyledRuns)
{
    const struct {
        const char *text;
        QList<AnsiRun> runs;
    } cases[] = {
        {"\x1B[1;31mERR\x1B[0m ok", {{"ERR", bold(AnsiColour{1, false})}, {" ok", kPlain}}},
        {"\x1B[2mquiet", {{"quiet", {std::nullopt, false, true}}}},
        {"a\r\nb\r\n", {{"a\nb\n", kPlain}}},
        {"", {}},
        {"\x1B[31mred\x1B[mplain", {{"red", coloured(1)}, {"plain", kPlain}}},
        {"\x1B[1;2mx\x1B[22my", {{"x", {std::nullopt, true, true}}, {"y", kPlain}}},
        {"\x1B[94mblue\x1B[30mblack\x1B[97mwhite", {{"blue", coloured(4, true)}, {"black", coloured(0)}, {"white", coloured(7, true)}}},
        {"\x1B[1;32mg\x1B[39md", {{"g", bold(AnsiColour{2, false})}, {"d", bold()}}},
        {"\x1B[4;5;38;40;98mu", {{"u", kPlain}}},
        {"\x1B[1;31;;33mx", {{"x", coloured(3)}}},                    // an empty part resets
        {"\x1B[99999999999;31mx", {{"x", coloured(1)}}},              // too large to read: 0
        {"\x1B[1m\x1B[36mX", {{"X", bold(AnsiColour{6, false})}}},    // no empty run between
        {"\x1B[2Kline\x1B[1A\x1B[?25l", {{"\x1B[2Kline\x1B[1A\x1B[?25l", kPlain}}},
        {"a\x1B[31", {{"a\x1B[31", kPlain}}},
        {"\x1B[1\r;31mx", {{"x", bold(AnsiColour{1, false})}}},       // the carriage return goes first
    };
    for (const auto &c : cases) {
        // Latin-1 turns each byte, ESC included, into exactly one character.
        const QList<AnsiRun> runs = ansi::parseRuns(QString::fromLatin1(c.text));
        EXPECT_EQ(runs, c.runs) << describe(c.runs) << " expected, got " << describe(runs) << "for " << c.text;
    }
}

// plainText removes style codes, erase codes (2K, J), cursor moves (1A, 10;20H) and carriage
// returns. A private sequence such as ?25l, a two-character escape and an unterminated sequence
// are kept as written.
TEST(AnsiText, PlainTextDropsColoursCursorMovesAndCarriageReturns)
{
    const struct {
        const char *text;
        const char *plain;
    } cases[] = {
        {"\x1B[1;31mERR\x1B[0m\x1B[2K\x1B[1A ok\r\n", "ERR ok\n"},
        {"\x1B[10;20Hat\x1B[J", "at"},
        {"\x1B[?25l\x1B" "c\x1B[12", "\x1B[?25l\x1B" "c\x1B[12"}, // not of the removed form
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ansi::plainText(QString::fromLatin1(c.text)), QString::fromLatin1(c.plain)) << c.text;
}

// Escape-heavy noise: the runs never hold a carriage return or an empty text, and never more text
// than came in; the plain text has no carriage return.
TEST(AnsiText, SurvivesRandomEscapeNoise)
{
    // A fixed seed makes the noise the same on every run, so a failure can be reproduced.
    std::mt19937 random(99);
    // The pick goes up to sizeof - 2 so the array's terminating NUL is never chosen.
    static const char alphabet[] = "\x1B[;0123456789mKAx\r\n";
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int length = std::uniform_int_distribution<int>(0, 80)(random);
        for (int k = 0; k < length; ++k)
            text += QLatin1Char(alphabet[std::uniform_int_distribution<int>(0, int(sizeof alphabet) - 2)(random)]);
        qsizetype total = 0;
        for (const AnsiRun &run : ansi::parseRuns(text)) {
            ASSERT_FALSE(run.text.isEmpty());
            ASSERT_FALSE(run.text.contains(u'\r'));
            total += run.text.size();
        }
        // Escapes and the CR of CRLF are removed and nothing is added, so the runs can hold at
        // most as many characters as came in.
        ASSERT_LE(total, text.size());
        ASSERT_FALSE(ansi::plainText(text).contains(u'\r'));
    }
}

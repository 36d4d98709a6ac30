#pragma once
// The device's report is written for a terminal: ANSI SGR sequences (ESC [ params m) colour it and
// lines end in CR LF. This turns it into styled runs for a view, and into plain text for copying.

#include <QList>
#include <QString>

#include <optional>

// One of the eight terminal colours (0 black .. 7 white), normal (30..37) or bright (90..97).
struct AnsiColour {
    int index = 0;
    bool bright = false;
    bool operator==(const AnsiColour &) const = default;
};

struct AnsiStyle {
    std::optional<AnsiColour> colour; // none: the view's base colour
    bool bold = false;
    bool dim = false;
    bool operator==(const AnsiStyle &) const = default;
};

struct AnsiRun {
    QString text;
    AnsiStyle style;
    bool operator==(const AnsiRun &) const = default;
};

namespace ansi {

// The text split at its SGR sequences into runs of one style, carriage returns removed, empty runs
// left out. Codes 0, 1, 2, 22, 30..37, 39 and 90..97 change the style; other codes are ignored.
// Escape sequences other than SGR stay in the text as they are.
QList<AnsiRun> parseRuns(const QString &text);

// The text without any escape sequence of the form ESC [ digits-and-semicolons letter (colours,
// cursor movement, erasing) and without carriage returns: what a person pastes elsewhere.
QString plainText(const QString &text);

} // namespace ansi

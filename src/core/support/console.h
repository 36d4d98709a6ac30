#pragma once
// Developer diagnostics on stderr. Never shown to the user; tools that print their own output on
// the terminal can turn them off, and tests can capture them.

#include <QString>

#include <functional>

void consoleLine(const QString &line);
void setConsoleEnabled(bool enabled);

// Routes console lines to handler instead of stderr (also while disabled) for as long as it lives.
class ConsoleCapture {
public:
    explicit ConsoleCapture(std::function<void(const QString &)> handler);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

private:
    std::function<void(const QString &)> _previous;
};

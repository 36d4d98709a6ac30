#pragma once
// Developer diagnostics on stderr. Never shown to the user; tools that print their own output on
// the terminal can turn them off.

#include <QString>

void consoleLine(const QString &line);
void setConsoleEnabled(bool enabled);

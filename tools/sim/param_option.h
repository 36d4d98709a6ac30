#pragma once
// The simulator's --param ADDRESS=VALUE[,VALUE...]: a starting value that replaces the built-in one.
// Each value reads as true/false, a whole number, a number, or else text; "s:" in front keeps a
// value as text ("s:10" is the text 10).

#include "link/osc_value.h"

#include <QString>

#include <optional>

struct ParamOption {
    QString address;
    OscArgs args;
};

// Nothing when the text is not ADDRESS=VALUES with an address starting "/".
std::optional<ParamOption> parseParamOption(const QString &text);

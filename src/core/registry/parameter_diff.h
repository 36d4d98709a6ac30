#pragma once
// What loading a parameter file would change: every address the file sets, compared with the value
// known for it now (the registry's, or the device's answer to a query). Numbers compare within
// 1e-6 so that a float that went over the wire and back is not a change.

#include "parameter_file.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

enum class ParameterChange {
    changed,   // known now, and the file holds another value
    unchanged, // known now, and the file holds the same value
    unknown,   // nothing known now: the load sets it, but what it replaces cannot be said
};

struct ParameterDiffRow {
    QString address;
    std::optional<OscArgs> current; // nothing when unknown
    OscArgs incoming;               // the file's value
    ParameterChange change = ParameterChange::unknown;
};

struct ParameterDiff {
    std::vector<ParameterDiffRow> rows; // every address of the file, in file order
    int changed = 0;
    int unchanged = 0;
    int unknown = 0;

    // The rows a load sends: changed and unknown, in file order.
    std::vector<const ParameterDiffRow *> rowsToSend() const;
    // "3 changed, 1140 unchanged, 2 unknown"
    QString summary() const;
};

namespace parameter_diff {

// The entries of a file that are settings (address_space::isSetting), in file order.
std::vector<ParameterFileEntry> settingsOf(std::vector<ParameterFileEntry> entries);

// Equal kinds and values; integers and floats compare as numbers within 1e-6.
bool sameArgs(const OscArgs &a, const OscArgs &b);
// The first piece of the address ("send" for "/send/1/gain"): the group a row is shown under.
QString branchOf(const QString &address);
// The arguments as delvoctl's get prints them (space-separated), "-" for nothing known.
QString valueText(const std::optional<OscArgs> &args);
// One line per row to send: ADDRESS, old and new value, tab-separated.
QString diffLine(const ParameterDiffRow &row);

// current: the value known for an address, nothing when unknown (an empty list counts as unknown).
ParameterDiff compare(const std::vector<ParameterFileEntry> &file,
                      const std::function<std::optional<OscArgs>(const QString &)> &current);

} // namespace parameter_diff

/*
 * Compares a parameter file's entries with the values known now and sorts each row into changed,
 * unchanged or unknown, keeping one count per kind. compare asks the caller's function about each
 * address in file order, and the rows feed both the summary and the list of rows a load sends. A
 * value known as an empty list counts as unknown. Values match kind by kind, except that any two
 * numbers match when within the tolerance.
 */
#include "parameter_diff.h"

#include "address_space.h"

#include <QStringList>

#include <cmath>

namespace {

// The tolerance is absolute, not relative: 0.5 and 0.5000004 match, but 1000.0 and 1000.01 do not.
constexpr double kNumberTolerance = 1e-6;

bool sameValue(const OscValue &a, const OscValue &b)
{
    // An integer and a float are compared as doubles, so 3 and 3.0000001 are the same value; every
    // other pair falls to OscValue's own equality.
    if (a.isNumber() && b.isNumber())
        return std::abs(a.toDouble() - b.toDouble()) <= kNumberTolerance;
    return a == b;
}

} // namespace

std::vector<const ParameterDiffRow *> ParameterDiff::rowsToSend() const
{
    std::vector<const ParameterDiffRow *> out;
    // As compare fills them, changed plus unknown is the number of rows the loop keeps, so the
    // vector is sized once.
    out.reserve(size_t(changed + unknown));
    for (const ParameterDiffRow &row : rows) {
        if (row.change != ParameterChange::unchanged)
            out.push_back(&row);
    }
    return out;
}

QString ParameterDiff::summary() const
{
    return QStringLiteral("%1 changed, %2 unchanged, %3 unknown").arg(changed).arg(unchanged).arg(unknown);
}

namespace parameter_diff {

std::vector<ParameterFileEntry> settingsOf(std::vector<ParameterFileEntry> entries)
{
    std::erase_if(entries, [](const ParameterFileEntry &e) { return !address_space::isSetting(e.address); });
    return entries;
}

bool sameArgs(const OscArgs &a, const OscArgs &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameValue(a[i], b[i]))
            return false;
    }
    return true;
}

QString branchOf(const QString &address)
{
    return address.section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
}

QString valueText(const std::optional<OscArgs> &args)
{
    if (!args)
        return QStringLiteral("-");
    QStringList parts;
    parts.reserve(args->size());
    for (const OscValue &v : *args)
        parts << v.text();
    return parts.join(QLatin1Char(' '));
}

QString diffLine(const ParameterDiffRow &row)
{
    return row.address + QLatin1Char('\t') + valueText(row.current) + QLatin1Char('\t') + valueText(row.incoming);
}

ParameterDiff compare(const std::vector<ParameterFileEntry> &file,
                      const std::function<std::optional<OscArgs>(const QString &)> &current)
{
    ParameterDiff diff;
    diff.rows.reserve(file.size());
    for (const ParameterFileEntry &entry : file) {
        ParameterDiffRow row{entry.address, current(entry.address), entry.args, ParameterChange::unknown};
        // A parameter that is registered but has never received a value holds an empty list; it is
        // counted as unknown, not as a change.
        if (row.current && row.current->isEmpty())
            row.current.reset();
        if (!row.current)
            ++diff.unknown;
        else if (sameArgs(*row.current, entry.args)) {
            row.change = ParameterChange::unchanged;
            ++diff.unchanged;
        } else {
            row.change = ParameterChange::changed;
            ++diff.changed;
        }
        diff.rows.push_back(std::move(row));
    }
    return diff;
}

} // namespace parameter_diff

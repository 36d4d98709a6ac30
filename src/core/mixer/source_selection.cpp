/*
 * Reads a selector report: a non-integer gives nothing, and an integer outside int's range becomes
 * 0, which isChoice rejects for every selector.
 */
#include "source_selection.h"

#include <limits>

namespace source_selection {

std::optional<int> reportedSelection(const OscArgs &args)
{
    if (args.isEmpty() || !args.first().isInt())
        return std::nullopt;
    const qint64 value = args.first().toInt();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0; // an integer, but no tile's
    return int(value);
}

} // namespace source_selection

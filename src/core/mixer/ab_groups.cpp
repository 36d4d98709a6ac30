/*
 * Records, for each 1-based send and source, which crossfader group the cell is in. tap() keeps at
 * most one A and one B cell per send, and hasBothGroups() and cellWeight() read that state.
 */
#include "ab_groups.h"

bool ABGroups::_valid(int send, int source)
{
    return send >= 1 && send <= mixer_protocol::kSendCount && source >= 1 && source <= mixer_protocol::kLayerSourceCount;
}

ABGroup ABGroups::group(int send, int source) const
{
    return _valid(send, source) ? _groups[std::size_t(send - 1)][std::size_t(source - 1)] : ABGroup::none;
}

void ABGroups::tap(int send, int source, ABGroup g)
{
    if (!_valid(send, source) || g == ABGroup::none)
        return;
    auto &row = _groups[std::size_t(send - 1)];
    ABGroup &cell = row[std::size_t(source - 1)];
    // Tapping a cell's own group again ungroups it.
    if (cell == g) {
        cell = ABGroup::none;
        return;
    }
    // Clearing g across the row first keeps one cell per group. Example: A on source 2, then A
    // tapped on source 3, leaves source 2 ungrouped and source 3 in A.
    for (ABGroup &other : row) {
        if (other == g)
            other = ABGroup::none;
    }
    cell = g;
}

bool ABGroups::hasBothGroups(int send) const
{
    bool a = false, b = false;
    for (int source = 1; source <= mixer_protocol::kLayerSourceCount; ++source) {
        a = a || group(send, source) == ABGroup::a;
        b = b || group(send, source) == ABGroup::b;
    }
    return a && b;
}

double cellWeight(ABGroup group, double crossfade)
{
    switch (group) {
    case ABGroup::a:
        // Example: at crossfade 0.25 an A cell gets 0.75 and a B cell 0.25.
        return 1.0 - crossfade;
    case ABGroup::b:
        return crossfade;
    case ABGroup::none:
        break;
    }
    return 1.0;
}

/*
 * Every entry gets an ever-rising serial. The serials of the entries that pass the filters sit in
 * _visible and are addressed by visible ordinals. Runs of one address among them form the groups.
 * Appends extend the tail group and drops shrink the head group, while a filter change rebuilds
 * _visible and the groups from _entries. Display rows follow from group sizes and expansion and
 * are cached in _rowStarts, which each change marks stale.
 */
#include "osc_log_model.h"

#include <QSet>

#include <algorithm>

OscLogModel::OscLogModel(QObject *parent) : QObject(parent) {}

int OscLogModel::append(OscLogEntry entry)
{
    const int passed = _add(std::move(entry)) ? 1 : 0;
    // Each append leaves at most kCapacity entries, so a single add overshoots by one at most and
    // one drop suffices.
    _finishAppend(passed, int(_entries.size()) > kCapacity ? _dropOldest() : 0);
    return passed;
}

int OscLogModel::append(std::vector<OscLogEntry> entries)
{
    if (entries.empty())
        return 0;
    int passed = 0;
    for (OscLogEntry &e : entries)
        passed += _add(std::move(e)) ? 1 : 0;
    int droppedRows = 0;
    // A batch can overshoot by many; each drop removes one entry and returns the rows it took from
    // the top.
    while (int(_entries.size()) > kCapacity)
        droppedRows += _dropOldest();
    _finishAppend(passed, droppedRows);
    return passed;
}

void OscLogModel::_finishAppend(int passed, int droppedRows)
{
    _rowStartsValid = false;
    if (droppedRows > 0)
        emit rowsDroppedAtTop(droppedRows);
    if (!_following && passed > 0)
        _setUnseen(std::min(kCapacity, _unseen + passed));
    emit changed();
}

bool OscLogModel::_add(OscLogEntry &&entry)
{
    const bool passes = _passes(entry);
    // The new serial is one past the last stored one: with _firstSerial 10 and 3 entries it is 13.
    const std::uint64_t serial = _firstSerial + _entries.size();
    if (passes) {
        const std::int64_t ordinal = _firstOrdinal + std::int64_t(_visible.size());
        // Only visible neighbours are compared, so hidden entries between two equal addresses
        // don't split their run.
        if (!_groups.empty() && _visibleEntry(ordinal - 1).address == entry.address)
            ++_groups.back().size;
        else
            _groups.push_back({ordinal, 1, false});
        _visible.push_back(serial);
    }
    _entries.push_back(std::move(entry));
    return passes;
}

int OscLogModel::_dropOldest()
{
    int rowsRemoved = 0;
    // The oldest entry belongs to the head group only if it passed the filters, and then it is
    // that group's first entry.
    if (!_visible.empty() && _visible.front() == _firstSerial) {
        Group &head = _groups.front();
        const int rowsBefore = head.rows();
        ++head.first;
        --head.size;
        // A collapsed head stays one row until it empties, so it loses 0 rows, or 1 on the last
        // entry. An expanded head of 4 drops to 3 rows, losing 1.
        rowsRemoved = rowsBefore - (head.size > 0 ? head.rows() : 0);
        if (head.size == 0)
            _groups.pop_front();
        _visible.pop_front();
        ++_firstOrdinal;
    }
    _entries.pop_front();
    ++_firstSerial;
    return rowsRemoved;
}

void OscLogModel::clearAll()
{
    // Serials keep counting past a clear, so none is ever reused.
    _firstSerial += _entries.size();
    _entries.clear();
    _visible.clear();
    _groups.clear();
    _firstOrdinal = 0;
    _rowStartsValid = false;
    _setUnseen(0);
    setFollowing(true);
    emit changed();
}

bool OscLogModel::_passes(const OscLogEntry &entry) const
{
    return _statusShown[int(entry.status)] && _directionShown[int(entry.direction)];
}

void OscLogModel::setStatusShown(OscStatus status, bool shown)
{
    if (_statusShown[int(status)] == shown)
        return;
    _statusShown[int(status)] = shown;
    _regroup();
}

void OscLogModel::setDirectionShown(Direction direction, bool shown)
{
    if (_directionShown[int(direction)] == shown)
        return;
    _directionShown[int(direction)] = shown;
    _regroup();
}

// Groups again from scratch. A new group is expanded when it holds an entry of a group that was
// expanded, so what the user opened stays open however the filters split or join the runs.
void OscLogModel::_regroup()
{
    // Expansion is remembered by serial, since the ordinals restart at 0 below.
    QSet<std::uint64_t> wasExpanded;
    for (const Group &g : _groups) {
        if (!g.expanded)
            continue;
        for (int i = 0; i < g.size; ++i)
            wasExpanded.insert(_visible[size_t(g.first - _firstOrdinal + i)]);
    }
    _visible.clear();
    _groups.clear();
    _firstOrdinal = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        const OscLogEntry &e = _entries[i];
        if (!_passes(e))
            continue;
        const std::uint64_t serial = _firstSerial + i;
        const std::int64_t ordinal = std::int64_t(_visible.size());
        if (!_groups.empty() && _visibleEntry(ordinal - 1).address == e.address)
            ++_groups.back().size;
        else
            _groups.push_back({ordinal, 1, false});
        _visible.push_back(serial);
        if (wasExpanded.contains(serial))
            _groups.back().expanded = true;
    }
    _rowStartsValid = false;
    emit changed();
}

const OscLogEntry &OscLogModel::_visibleEntry(std::int64_t ordinal) const
{
    // Ordinal to serial through _visible, then serial to deque index: with _firstSerial 100,
    // serial 105 is _entries[5].
    return _entries[size_t(_visible[size_t(ordinal - _firstOrdinal)] - _firstSerial)];
}

const OscLogEntry &OscLogModel::groupEntry(int group, int index) const
{
    return _visibleEntry(_groups[size_t(group)].first + index);
}

void OscLogModel::setExpanded(int group, bool expanded)
{
    Group &g = _groups[size_t(group)];
    if (g.expanded == expanded)
        return;
    g.expanded = expanded;
    _rowStartsValid = false;
    emit changed();
}

int OscLogModel::rowCount() const
{
    firstRowOf(0); // validates the row starts
    return _rowStarts.back();
}

int OscLogModel::firstRowOf(int group) const
{
    if (!_rowStartsValid) {
        // One slot more than the groups; the last holds the total that rowCount reads.
        _rowStarts.resize(_groups.size() + 1);
        int row = 0;
        for (size_t g = 0; g < _groups.size(); ++g) {
            _rowStarts[g] = row;
            row += _groups[g].rows();
        }
        _rowStarts.back() = row;
        _rowStartsValid = true;
    }
    return _rowStarts[size_t(group)];
}

OscLogModel::Row OscLogModel::rowAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // The last group whose first row is at or before `row`.
    const auto after = std::upper_bound(_rowStarts.begin(), _rowStarts.end() - 1, row);
    const int group = int(after - _rowStarts.begin()) - 1;
    const Group &g = _groups[size_t(group)];
    // With starts {0, 1, 4}, row 2 lies in group 1; if expanded, its index is 2 - 1 = 1. A
    // collapsed group always shows size - 1, its newest entry.
    return {group, g.expanded ? row - _rowStarts[size_t(group)] : g.size - 1};
}

void OscLogModel::setFollowing(bool following)
{
    if (_following == following)
        return;
    _following = following;
    if (following)
        _setUnseen(0);
    emit followingChanged(following);
}

void OscLogModel::_setUnseen(int unseen)
{
    if (_unseen == unseen)
        return;
    _unseen = unseen;
    emit unseenChanged(unseen);
}

#pragma once
// The traffic log's contents and what the page shows of them: the newest entries in a bounded ring,
// status and direction filters, runs of equal addresses grouped, which groups are expanded, and
// whether the view follows new entries. Appends cost O(1): groups grow at the tail and shrink at the
// head; only a filter change or a clear regroups everything.

#include "osc_log_entry.h"

#include <QObject>

#include <cstdint>
#include <deque>
#include <vector>

class OscLogModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kCapacity = 5000;

    // A display row: an entry of a group (index within the group). A collapsed group has one row, its
    // newest entry; an expanded one has a row per entry.
    struct Row {
        int group = -1;
        int index = -1;
        bool operator==(const Row &) const = default;
    };

    explicit OscLogModel(QObject *parent = nullptr);

    // Adds entries at the end and drops the oldest beyond kCapacity. Entries that pass the filters
    // count as unseen while the view is not following. Returns how many pass the filters.
    int append(OscLogEntry entry);
    int append(std::vector<OscLogEntry> entries);
    // Empties the log, collapses every group, forgets the unseen count and follows again.
    void clearAll();

    int entryCount() const { return int(_entries.size()); }
    const OscLogEntry &entry(int index) const { return _entries[size_t(index)]; } // 0 is the oldest

    bool showsStatus(OscStatus status) const { return _statusShown[int(status)]; }
    bool showsDirection(Direction direction) const { return _directionShown[int(direction)]; }
    void setStatusShown(OscStatus status, bool shown);
    void setDirectionShown(Direction direction, bool shown);
    void toggleStatus(OscStatus status) { setStatusShown(status, !showsStatus(status)); }
    void toggleDirection(Direction direction) { setDirectionShown(direction, !showsDirection(direction)); }
    int visibleCount() const { return int(_visible.size()); }

    int groupCount() const { return int(_groups.size()); }
    int groupSize(int group) const { return _groups[size_t(group)].size; }
    const OscLogEntry &groupEntry(int group, int index) const;
    bool isExpanded(int group) const { return _groups[size_t(group)].expanded; }
    void setExpanded(int group, bool expanded);

    int rowCount() const;
    Row rowAt(int row) const;
    int firstRowOf(int group) const;
    const OscLogEntry &rowEntry(Row row) const { return groupEntry(row.group, row.index); }

    bool isFollowing() const { return _following; }
    void setFollowing(bool following);
    int unseen() const { return _unseen; }

signals:
    // Anything shown changed (entries, filters, grouping, expansion): the view lays out again.
    void changed();
    // Rows at the top went away with the oldest entries; a view not following keeps its place by
    // moving up as many rows.
    void rowsDroppedAtTop(int rows);
    void followingChanged(bool following);
    void unseenChanged(int unseen);

private:
    // A run of visible entries with one address. Positions are visible ordinals: they count every
    // visible entry since the last regrouping, so dropping at the head shifts nothing.
    struct Group {
        std::int64_t first = 0;
        int size = 0;
        bool expanded = false;
        int rows() const { return expanded ? size : 1; }
    };

    bool _passes(const OscLogEntry &entry) const;
    bool _add(OscLogEntry &&entry); // true when it passes the filters
    int _dropOldest();              // display rows removed at the top
    void _finishAppend(int passed, int droppedRows);
    void _regroup();
    void _setUnseen(int unseen);
    const OscLogEntry &_visibleEntry(std::int64_t ordinal) const;

    std::deque<OscLogEntry> _entries;
    std::uint64_t _firstSerial = 0; // serial of _entries.front(); serials number every entry ever added
    std::deque<std::uint64_t> _visible; // serials of the entries that pass the filters, oldest first
    std::int64_t _firstOrdinal = 0;     // visible ordinal of _visible.front()
    std::deque<Group> _groups;
    bool _statusShown[3] = {true, true, true};
    bool _directionShown[2] = {true, true};
    bool _following = true;
    int _unseen = 0;

    // Where each group's rows start, rebuilt on demand after a change (one pass over the groups).
    mutable std::vector<int> _rowStarts;
    mutable bool _rowStartsValid = false;
};

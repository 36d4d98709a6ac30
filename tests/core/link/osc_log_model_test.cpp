// The traffic log's contents: a bounded ring, filters, runs of equal addresses as groups, display
// rows, and the unseen count of a view that is not following.

#include "link/osc_log_model.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <random>

namespace {

// Builds an entry that defaults to received and ok, so most tests vary only the address and the
// filters treat it as shown.
OscLogEntry entry(const QString &address, Direction direction = Direction::received, OscStatus status = OscStatus::ok)
{
    OscLogEntry e;
    e.address = address;
    e.direction = direction;
    e.status = status;
    return e;
}

// Appends one entry per call, which exercises the single-entry path rather than the batch overload
// that takes a vector.
void appendAll(OscLogModel &model, const QStringList &addresses)
{
    for (const QString &a : addresses)
        model.append(entry(a));
}

// Reads the sizes in group order, so index 0 is the oldest visible run.
std::vector<int> groupSizes(const OscLogModel &model)
{
    std::vector<int> sizes;
    for (int g = 0; g < model.groupCount(); ++g)
        sizes.push_back(model.groupSize(g));
    return sizes;
}

// Groups computed the slow way from the stored entries, as (address, size) runs.
std::vector<std::pair<QString, int>> naiveGroups(const OscLogModel &model)
{
    // Entries hidden by either filter are skipped before the run check, so a hidden entry between
    // two equal addresses does not split their run. The address comparison is exact and
    // case-sensitive.
    std::vector<std::pair<QString, int>> runs;
    for (int i = 0; i < model.entryCount(); ++i) {
        const OscLogEntry &e = model.entry(i);
        if (!model.showsStatus(e.status) || !model.showsDirection(e.direction))
            continue;
        if (!runs.empty() && runs.back().first == e.address)
            ++runs.back().second;
        else
            runs.emplace_back(e.address, 1);
    }
    return runs;
}

} // namespace

TEST(OscLogModel, KeepsTheNewest5000InOrder)
{
    OscLogModel model;
    // This is 6000 appends into a ring of 5000, so the oldest 1000 are dropped and entry 0 becomes
    // /m/1000. Every address is distinct, so the group count equals the entry count.
    for (int i = 0; i < 6000; ++i)
        model.append(entry(QStringLiteral("/m/%1").arg(i)));
    ASSERT_EQ(model.entryCount(), OscLogModel::kCapacity);
    EXPECT_EQ(model.entry(0).address, "/m/1000");
    EXPECT_EQ(model.entry(4999).address, "/m/5999");
    EXPECT_EQ(model.groupCount(), 5000);
    EXPECT_EQ(model.groupEntry(0, 0).address, "/m/1000");

    // A batch larger than the capacity keeps only its own newest entries.
    std::vector<OscLogEntry> batch;
    // The ring keeps only the last 5000 of these 5003 entries. Every /m entry and /b/0 to /b/2 are
    // gone, so entry 0 is /b/3.
    for (int i = 0; i < 5003; ++i)
        batch.push_back(entry(QStringLiteral("/b/%1").arg(i)));
    model.append(std::move(batch));
    EXPECT_EQ(model.entryCount(), OscLogModel::kCapacity);
    EXPECT_EQ(model.entry(0).address, "/b/3");
    EXPECT_EQ(model.groupCount(), 5000);
}

TEST(OscLogModel, GroupsRunsOfOneAddress)
{
    const struct {
        const char *name;
        QStringList addresses;
        std::vector<int> sizes;
    } cases[] = {
        {"ten to one address", QStringList(10, "/gain"), {10}},
        {"one between splits", QStringList(5, "/gain") << "/other" << QStringList(5, "/gain"), {5, 1, 5}},
        {"alternating", {"/a", "/b", "/a", "/b"}, {1, 1, 1, 1}},
        {"addresses differ by case", {"/Gain", "/gain"}, {1, 1}},
    };
    // Each case starts from a fresh model, so no groups carry over between cases.
    for (const auto &c : cases) {
        OscLogModel model;
        appendAll(model, c.addresses);
        EXPECT_EQ(groupSizes(model), c.sizes) << c.name;
        // A collapsed group shows one row: its newest entry.
        EXPECT_EQ(model.rowCount(), int(c.sizes.size())) << c.name;
    }
}

TEST(OscLogModel, ExpandedGroupsShowEveryEntryAsARow)
{
    OscLogModel model;
    for (int i = 0; i < 4; ++i)
        model.append(entry("/a"));
    model.append(entry("/b"));
    for (int i = 0; i < 3; ++i)
        model.append(entry("/c"));

    // The entries make three groups: /a of 4, /b of 1 and /c of 3. A Row is (group, index within
    // group), and a collapsed group's row points at its last index, so /a shows Row{0, 3}.
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.rowAt(0), (OscLogModel::Row{0, 3})) << "collapsed: the newest entry";
    EXPECT_EQ(model.rowAt(2), (OscLogModel::Row{2, 2}));

    QSignalSpy changed(&model, &OscLogModel::changed);
    // Expanding /a gives 4 + 1 + 1 = 6 rows, and /c starts at row 4 + 1 = 5. Asking for a row past
    // the end gives a default Row.
    model.setExpanded(0, true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.rowAt(0), (OscLogModel::Row{0, 0}));
    EXPECT_EQ(model.rowAt(3), (OscLogModel::Row{0, 3}));
    EXPECT_EQ(model.rowAt(4), (OscLogModel::Row{1, 0}));
    EXPECT_EQ(model.rowAt(5), (OscLogModel::Row{2, 2}));
    EXPECT_EQ(model.firstRowOf(2), 5);
    EXPECT_EQ(model.rowAt(6), OscLogModel::Row{}) << "past the end";

    // An expanded group at the tail grows by a row per entry.
    model.setExpanded(2, true);
    model.append(entry("/c"));
    // /c is now expanded and holds 4 entries, so there are 4 + 1 + 4 = 9 rows, and the last one,
    // row 8, is Row{2, 3}.
    EXPECT_EQ(model.rowCount(), 4 + 1 + 4);
    EXPECT_EQ(model.rowAt(8), (OscLogModel::Row{2, 3}));
}

TEST(OscLogModel, UntickingAFilterHidesAndRegroups)
{
    OscLogModel model;
    model.append(entry("/gain", Direction::received));
    model.append(entry("/poll", Direction::sent));
    model.append(entry("/gain", Direction::received));
    model.append(entry("/gain", Direction::received, OscStatus::error));
    // The error /gain still joins the /gain before it, because the status filter shows everything
    // at first.
    ASSERT_EQ(groupSizes(model), (std::vector<int>{1, 1, 2}));

    // Hiding sent removes /poll, so the three /gain entries join into one group. visibleCount
    // counts only the entries that are shown.
    model.toggleDirection(Direction::sent);
    EXPECT_FALSE(model.showsDirection(Direction::sent));
    EXPECT_EQ(groupSizes(model), (std::vector<int>{3}));
    EXPECT_EQ(model.visibleCount(), 3);

    model.setStatusShown(OscStatus::error, false);
    EXPECT_EQ(groupSizes(model), (std::vector<int>{2}));

    // New entries are filtered as they arrive.
    model.append(entry("/poll", Direction::sent));
    model.append(entry("/gain", Direction::received));
    EXPECT_EQ(groupSizes(model), (std::vector<int>{3}));

    model.toggleDirection(Direction::sent);
    model.toggleStatus(OscStatus::error);
    // With every entry shown again, the order is gain, poll, gain, gain(error), poll, gain, which
    // gives runs of 1, 1, 2, 1 and 1.
    EXPECT_EQ(groupSizes(model), (std::vector<int>{1, 1, 2, 1, 1}));
}

TEST(OscLogModel, ExpansionStaysWithTheEntriesAcrossRegrouping)
{
    OscLogModel model;
    // Before the filter changes, the groups are /a 2, /b 2, /x 1, /b 1 and /c 2. Group 1 is the
    // first /b run.
    appendAll(model, {"/a", "/a", "/b", "/b"});
    model.append(entry("/x", Direction::sent));
    appendAll(model, {"/b", "/c", "/c"});
    model.setExpanded(1, true); // the first run of /b

    // Hiding the sent entry joins the two /b runs; the joined group holds the opened entries.
    model.setDirectionShown(Direction::sent, false);
    ASSERT_EQ(groupSizes(model), (std::vector<int>{2, 3, 2}));
    EXPECT_FALSE(model.isExpanded(0));
    EXPECT_TRUE(model.isExpanded(1));
    EXPECT_FALSE(model.isExpanded(2));
}

TEST(OscLogModel, DroppingTheOldestReportsRowsLeavingTheTop)
{
    OscLogModel model;
    // The log holds /old three times, /open three times and then distinct addresses up to
    // kCapacity, so the ring is exactly full before the drops below.
    appendAll(model, QStringList(3, "/old"));
    appendAll(model, QStringList(3, "/open"));
    for (int i = 3 + 3; i < OscLogModel::kCapacity; ++i)
        model.append(entry(QStringLiteral("/m/%1").arg(i)));
    model.setExpanded(1, true);
    ASSERT_EQ(model.rowCount(), 1 + 3 + (OscLogModel::kCapacity - 6));

    QSignalSpy dropped(&model, &OscLogModel::rowsDroppedAtTop);
    // Sums the row counts carried by every rowsDroppedAtTop emission so far, then clears the spy
    // so each check sees only the drops since the last one.
    auto droppedRows = [&] {
        int rows = 0;
        for (const auto &args : dropped)
            rows += args.at(0).toInt();
        dropped.clear();
        return rows;
    };
    // A collapsed group keeps its one row until its last entry goes.
    model.append(entry("/n/1"));
    model.append(entry("/n/2"));
    EXPECT_EQ(droppedRows(), 0);
    model.append(entry("/n/3"));
    EXPECT_EQ(droppedRows(), 1);
    EXPECT_EQ(model.groupEntry(0, 0).address, "/open");
    // An expanded group loses a row with every entry.
    std::vector<OscLogEntry> batch{entry("/n/4"), entry("/n/5")};
    // Two entries leave the expanded /open group, one row each. Its single remaining entry is
    // Row{0, 0}.
    model.append(std::move(batch));
    EXPECT_EQ(droppedRows(), 2);
    EXPECT_EQ(model.groupSize(0), 1);
    EXPECT_EQ(model.rowAt(0), (OscLogModel::Row{0, 0}));
}

TEST(OscLogModel, UnseenCountsShownEntriesWhileNotFollowing)
{
    OscLogModel model;
    QSignalSpy unseen(&model, &OscLogModel::unseenChanged);
    // While following, appended entries never count as unseen.
    model.append(entry("/a"));
    EXPECT_EQ(model.unseen(), 0) << "following";

    model.setFollowing(false);
    model.append(entry("/a"));
    model.append(entry("/a", Direction::sent));
    EXPECT_EQ(model.unseen(), 2);
    model.setDirectionShown(Direction::sent, false);
    // Sent entries are now hidden, so this entry leaves the count at 2.
    model.append(entry("/a", Direction::sent));
    EXPECT_EQ(model.unseen(), 2) << "a hidden entry is not waiting below";

    // A flood of 6000 caps unseen at kCapacity, since no more entries than the ring holds can be
    // waiting.
    std::vector<OscLogEntry> many(6000, entry("/flood"));
    model.append(std::move(many));
    EXPECT_EQ(model.unseen(), OscLogModel::kCapacity);

    model.setFollowing(true);
    EXPECT_EQ(model.unseen(), 0);
    // Only a lower bound is checked, so this does not fix how often unseenChanged fires during the
    // appends.
    EXPECT_GE(unseen.count(), 3);
}

TEST(OscLogModel, ClearAllEmptiesCollapsesAndFollows)
{
    OscLogModel model;
    appendAll(model, QStringList(4, "/a"));
    model.setExpanded(0, true);
    model.setFollowing(false);
    model.append(entry("/a"));
    ASSERT_EQ(model.unseen(), 1);

    // clearAll must also reset expansion and following; the group appended afterwards starts
    // collapsed.
    model.clearAll();
    EXPECT_EQ(model.entryCount(), 0);
    EXPECT_EQ(model.groupCount(), 0);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.unseen(), 0);
    EXPECT_TRUE(model.isFollowing());

    appendAll(model, QStringList(2, "/a"));
    EXPECT_FALSE(model.isExpanded(0));
    EXPECT_EQ(model.entry(0).address, "/a");
}

// Groups kept up incrementally, through drops at the head and filter changes, always equal the
// groups computed from scratch.
TEST(OscLogModel, IncrementalGroupsMatchARegroupFromScratch)
{
    OscLogModel model;
    // A fixed seed makes every failing step reproducible.
    std::mt19937 random(7);
    const QString addresses[] = {"/a", "/b", "/c"};
    for (int step = 0; step < 12000; ++step) {
        // Long runs, so groups span the ring's head as it moves.
        const QString &address = addresses[(step / 7 + random() % 2) % 3];
        // Roughly one entry in 4 is sent and one in 5 is an error, so both filters hide a share of
        // the entries when they are toggled.
        model.append(entry(address, random() % 4 ? Direction::received : Direction::sent,
                           random() % 5 ? OscStatus::ok : OscStatus::error));
        // The direction filter flips at steps 1249, 3749 and so on, the error filter at 2999, 5999
        // and so on, and a random group is expanded every 997 steps.
        if (step % 2500 == 1249)
            model.toggleDirection(Direction::sent);
        if (step % 3000 == 2999)
            model.toggleStatus(OscStatus::error);
        if (step % 997 == 0 && model.groupCount() > 0)
            model.setExpanded(int(random() % model.groupCount()), true);
        // A check runs every 1000 steps, at 999, 1999 and so on, after thousands of drops at the
        // ring's head.
        if (step % 1000 != 999)
            continue;
        const auto expected = naiveGroups(model);
        ASSERT_EQ(size_t(model.groupCount()), expected.size()) << "step " << step;
        int rows = 0;
        for (int g = 0; g < model.groupCount(); ++g) {
            ASSERT_EQ(model.groupSize(g), expected[size_t(g)].second) << "step " << step << " group " << g;
            // The newest entry of each group must carry the address of the matching scratch run.
            ASSERT_EQ(model.groupEntry(g, model.groupSize(g) - 1).address, expected[size_t(g)].first);
            // Each group's first row must equal the sum of the rows before it: 1 for a collapsed
            // group, its size for an expanded one.
            ASSERT_EQ(model.firstRowOf(g), rows);
            rows += model.isExpanded(g) ? model.groupSize(g) : 1;
        }
        ASSERT_EQ(model.rowCount(), rows);
    }
}

// What a parameter file would change: which addresses count as changed, unchanged or unknown.

#include "registry/address_space.h"
#include "registry/parameter_diff.h"

#include <QHash>
#include <gtest/gtest.h>

// One file entry is built per case at /case/<index>. A current value is recorded only when the
// case has one. Row i must then carry case i's expected change, so rows come out in file order.
TEST(ParameterDiff, ListsExactlyTheAddressesThatDiffer)
{
    struct Case {
        const char *what;
        OscArgs current; // empty: nothing known
        OscArgs file;
        ParameterChange expected;
    };
    const Case cases[] = {
        {"equal int", {3}, {3}, ParameterChange::unchanged},
        {"changed int", {3}, {4}, ParameterChange::changed},
        {"float within 1e-6", {0.30000001192092896}, {0.3}, ParameterChange::unchanged},
        {"float beyond 1e-6", {0.3}, {0.30001}, ParameterChange::changed},
        {"int and float of one number", {1}, {1.0}, ParameterChange::unchanged},
        {"same string", {"Cam"}, {"Cam"}, ParameterChange::unchanged},
        {"changed string", {"Cam"}, {"cam"}, ParameterChange::changed},
        {"string against number", {"1"}, {1}, ParameterChange::changed},
        {"switch", {true}, {false}, ParameterChange::changed},
        {"one argument more", {0.1, 0.2}, {0.1, 0.2, 0.3}, ParameterChange::changed},
        {"not known here", {}, {5}, ParameterChange::unknown},
    };
    std::vector<ParameterFileEntry> file;
    // Known to the lookup but absent from the file: the row count below equals the case count, so
    // this address yields no row.
    QHash<QString, OscArgs> known{{"/only/here", {9}}}; // missing from the file: not a row at all
    for (const Case &c : cases) {
        // file.size() is read before the push, so case i gets /case/i: rows[1] is "changed int"
        // and rows[10] is "not known here".
        const QString address = QStringLiteral("/case/%1").arg(file.size());
        file.push_back({address, c.file});
        if (!c.current.isEmpty())
            known.insert(address, c.current);
    }
    // Addresses never inserted return nullopt, which is what makes a row unknown rather than
    // changed.
    const ParameterDiff diff = parameter_diff::compare(file, [&](const QString &a) -> std::optional<OscArgs> {
        return known.contains(a) ? std::optional(known.value(a)) : std::nullopt;
    });
    ASSERT_EQ(diff.rows.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(diff.rows[i].change, cases[i].expected) << cases[i].what;
    // Changed: changed int, float beyond, changed string, string against number, switch and one
    // argument more give 6. Unchanged: equal int, float within, int and float, same string give 4.
    EXPECT_EQ(diff.summary(), "6 changed, 4 unchanged, 1 unknown");
    // 7 can only be 6 changed plus 1 unknown, so unchanged rows are left out of the send.
    EXPECT_EQ(diff.rowsToSend().size(), 7u);
    EXPECT_EQ(parameter_diff::diffLine(diff.rows[1]), "/case/1\t3\t4");
    // An address with no current value shows "-" in the middle column.
    EXPECT_EQ(parameter_diff::diffLine(diff.rows[10]), "/case/10\t-\t5");
    EXPECT_EQ(parameter_diff::branchOf("/send/1/gain"), "send");
}

TEST(ParameterDiff, OnlySettingsAreLoaded)
{
    for (const char *address : {"/send/1/gain", "/dac/2/dtg1/y_blank", "/analog_format/resolution", "/sync_mode"})
        EXPECT_TRUE(address_space::isSetting(address)) << address;
    // The bare /sync is refused although /sync_mode passes, so the match is not a plain prefix
    // test.
    for (const char *address : {"/config/reset", "/assets/presets/load", "/firmware/chunk", "/sync", "/ack", "/error",
                                "/network/hostname", "/device/version", "/lut3d/data", "/nowhere/x"})
        EXPECT_FALSE(address_space::isSetting(address)) << address;
}

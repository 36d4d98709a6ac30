// A mixer cell's layer controls: what each change sends and in which order (the device applies the
// messages one by one, so "enabled" and the blend come before the levels), and how reports of
// other controllers or of the device itself update the cell without undoing what the user set.

#include "mixer/overlay_compact_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Sent = std::vector<std::pair<QString, OscValue>>;

Sent sent(const QList<OscMessage> &messages)
{
    Sent out;
    for (const OscMessage &m : messages)
        out.emplace_back(m.address, m.args.value(0));
    return out;
}

QString pip(const char *leaf) { return QStringLiteral("/send/1/pip/3/") + QLatin1String(leaf); }

} // namespace

TEST(OverlayCompactStateTest, AChangeSendsEverythingInTheDevicesOrder)
{
    OverlayCompactState cell(1, 3);
    // A chroma key alone turns the layer on with the plain key, at no opacity of its own.
    EXPECT_EQ(sent(cell.setKeyC(12)), (Sent{{pip("enabled"), true},
                                            {pip("opaque_blend"), 1},
                                            {pip("alpha"), 0.0},
                                            {pip("opaque_thres_y"), 0},
                                            {pip("opaque_thres_c"), 12}}));
    EXPECT_EQ(sent(cell.setKeyC(0)).front().second, OscValue(false));

    // Reverse with both keys off is no key at all.
    EXPECT_EQ(sent(cell.setReverse(true))[1].second, OscValue(0));
    EXPECT_EQ(sent(cell.setKeyY(1000.4))[1].second, OscValue(2));
    EXPECT_EQ(sent(cell.allMessages())[3].second, OscValue(1000)) << "keys go out as the nearest integer";

    // User values are clamped to their ranges.
    EXPECT_EQ(sent(cell.setKeyY(9000))[3].second, OscValue(4095));
    EXPECT_EQ(sent(cell.setKeyC(-5))[4].second, OscValue(0));
    EXPECT_EQ(sent(cell.setOwnAlpha(1.5))[2].second, OscValue(1.0));
    EXPECT_EQ(sent(cell.setOwnAlpha(std::nan("")))[2].second, OscValue(1.0)) << "not a number changes nothing";
}

TEST(OverlayCompactStateTest, TheMixerSendsOnlyWhatItsChangeNeeds)
{
    OverlayCompactState cell(1, 3, 1.0, false);
    ASSERT_TRUE(cell.setOwnAlpha(0.4).size() == 5);

    const auto joining = cell.setCrossfader(0.75, true);
    EXPECT_EQ(joining.size(), 5) << "joining a group sends everything";
    EXPECT_EQ(sent(joining)[2].second, OscValue(0.75));

    EXPECT_EQ(sent(cell.setCrossfader(0.5, true)), (Sent{{pip("enabled"), true}, {pip("alpha"), 0.5}}));
    EXPECT_TRUE(cell.setCrossfader(0.50005, true).isEmpty()) << "too small a change to send";
    EXPECT_EQ(sent(cell.setCrossfader(0.0, true)), (Sent{{pip("enabled"), false}, {pip("alpha"), 0.0}}));

    const auto leaving = cell.setCrossfader(1.0, false);
    ASSERT_EQ(leaving.size(), 5);
    EXPECT_EQ(sent(leaving)[2].second, OscValue(0.4)) << "an ungrouped cell sends its own opacity again";
}

TEST(OverlayCompactStateTest, ReportsUpdateTheCellWithinTheirTolerances)
{
    struct Case {
        const char *name;
        double crossfader;
        bool grouped;
        const char *leaf;
        OscValue report;
        double ownAlpha, keyY, keyC;
        bool changed;
    };
    const Case cases[] = {
        {"grouped at 0.5, the device at 0.25: own opacity 0.5", 0.5, true, "alpha", 0.25, 0.5, 0, 0, true},
        {"within 0.01 of what the cell shows: ignored", 0.5, true, "alpha", 0.495, 0.2, 0, 0, false},
        {"ungrouped: taken as it is", 1.0, false, "alpha", 0.6, 0.6, 0, 0, true},
        {"above 1: clamped", 1.0, false, "alpha", 3.0, 1.0, 0, 0, true},
        {"crossfader at 0: nothing to scale by", 0.0, true, "alpha", 0.5, 0.2, 0, 0, false},
        {"text is parsed", 1.0, false, "alpha", " 0.7 ", 0.7, 0, 0, true},
        {"text that is no number: ignored", 1.0, false, "alpha", "half", 0.2, 0, 0, false},
        {"not a number: ignored", 1.0, false, "alpha", std::nan(""), 0.2, 0, 0, false},
        {"a bool: ignored", 1.0, false, "alpha", true, 0.2, 0, 0, false},
        {"Y key clamped", 1.0, false, "opaque_thres_y", 5000, 0.2, 4095, 0, true},
        {"C key as text", 1.0, false, "opaque_thres_c", "40", 0.2, 0, 40, true},
        {"C key negative", 1.0, false, "opaque_thres_c", -3, 0.2, 0, 0, false},
        {"enabled says nothing", 1.0, false, "enabled", false, 0.2, 0, 0, false},
    };
    for (const Case &c : cases) {
        OverlayCompactState cell(1, 3);
        cell.setOwnAlpha(0.2);
        cell.setCrossfader(c.crossfader, c.grouped);
        EXPECT_EQ(cell.applyReport(QLatin1String(c.leaf), {c.report}), c.changed) << c.name;
        EXPECT_DOUBLE_EQ(cell.ownAlpha(), c.ownAlpha) << c.name;
        EXPECT_DOUBLE_EQ(cell.keyY(), c.keyY) << c.name;
        EXPECT_DOUBLE_EQ(cell.keyC(), c.keyC) << c.name;
    }
    OverlayCompactState cell(1, 3);
    EXPECT_FALSE(cell.applyReport(QStringLiteral("alpha"), {})) << "an empty report";
}

TEST(OverlayCompactStateTest, BlendReportsSetTheDirection)
{
    OverlayCompactState cell(2, 1);
    EXPECT_TRUE(cell.applyReport(QStringLiteral("opaque_blend"), {2}));
    EXPECT_TRUE(cell.reverse());
    EXPECT_TRUE(cell.applyReport(QStringLiteral("opaque_blend"), {1}));
    EXPECT_FALSE(cell.reverse());
    cell.applyReport(QStringLiteral("opaque_blend"), {7});
    EXPECT_EQ(cell.reportedBlend(), 2) << "clamped";
    EXPECT_TRUE(cell.reverse());
    EXPECT_TRUE(cell.applyReport(QStringLiteral("opaque_blend"), {0}));
    EXPECT_FALSE(cell.reverse()) << "another controller turned the key off";
}

TEST(OverlayCompactStateTest, LateEchoesOfWhatTheCellSentChangeNothing)
{
    // The device reports back every value it takes. Its echo of an older value, arriving after a
    // newer one went out, is no news: taken, it would pull the cell back or, while grouped, turn
    // the weight it stood for into the cell's own opacity.
    OverlayCompactState grouped(1, 2);
    grouped.setOwnAlpha(0.2);
    grouped.setCrossfader(0.5, true);  // sends 0.5
    grouped.setCrossfader(0.75, true); // sends 0.75
    EXPECT_FALSE(grouped.applyReport(QStringLiteral("alpha"), {double(float(0.5))}));
    EXPECT_FALSE(grouped.applyReport(QStringLiteral("alpha"), {0.75}));
    EXPECT_DOUBLE_EQ(grouped.ownAlpha(), 0.2);
    EXPECT_TRUE(grouped.applyReport(QStringLiteral("alpha"), {0.375})) << "a value it never sent still counts";
    EXPECT_DOUBLE_EQ(grouped.ownAlpha(), 0.5);

    OverlayCompactState turning(1, 2);
    turning.setKeyY(10);
    turning.setKeyY(50);
    EXPECT_FALSE(turning.applyReport(QStringLiteral("opaque_thres_y"), {10}));
    EXPECT_EQ(turning.keyY(), 50);

    // Reverse turned on before any key goes out as "no key"; its echo must leave it on, so the
    // first key then goes out reversed.
    OverlayCompactState reversing(1, 2);
    reversing.setReverse(true);
    EXPECT_FALSE(reversing.applyReport(QStringLiteral("opaque_blend"), {0}));
    EXPECT_TRUE(reversing.reverse());
    EXPECT_EQ(reversing.setKeyY(100)[1].args.value(0), OscValue(2));
}

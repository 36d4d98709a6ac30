// The send source selectors against the simulated device: a tap sends the tile's value to the
// send's "input" (5 for the return on the send page, 4 in the mixer's 2 x 2) and the System
// overview's arrow follows; a reported integer selects its tile, anything else is refused; the
// return's tile shows the analog input's format as the device reports it.

#include "app/binding/bound_fixture.h"
#include "mixer/selector_2x2_inner.h"
#include "mixer/selector_inner.h"
#include "mixer/send_source_selector.h"
#include "mixer/send_source_selector_2x2.h"
#include "system/system_overview.h"
#include "video/format_info.h"
#include "video/input_source_tile.h"
#include "video/input_tile.h"
#include "video/return_source_tile.h"

#include "default_parameters.h"

#include <QTest>

using SourceSelectorsTest = BoundFixture;

TEST_F(SourceSelectorsTest, TappingATileSetsTheSendsSourceAndTheOverviewArrowFollows)
{
    loadDefaultParameters(device);
    connectLink();
    host.resize(1200, 700);
    auto *overview = place(new SystemOverview, {});
    // Placed under the "send/1" segment, the selector's binding becomes "/send/1/input".
    SelectorInner *selector = place(new SendSourceSelector, {QStringLiteral("send/1")})->inner();
    ASSERT_EQ(selector->binding().oscAddress(), QStringLiteral("/send/1/input"));
    // The overview asks the device for every send's input, and each arrow is checked by index. The
    // selector only shows the answer. Arrow 0 has arc 0 while send 1 is fed by input 1.
    ASSERT_TRUE(waitUntil([&] { return selector->selection() == 1 && overview->arrows().size() == 4; }))
        << "the device's value is asked for by the overview and shown";
    EXPECT_EQ(overview->arrows()[0].arc, 0);

    // The tile is selected straight after the click, before the device's value is checked. The
    // return is sent as 5 on this page.
    QTest::mouseClick(selector->returnTile(), Qt::LeftButton);
    EXPECT_TRUE(selector->returnTile()->isSelected());
    EXPECT_FALSE(selector->inputTile(1)->isSelected());
    ASSERT_TRUE(waitUntil([&] { return device.value(QStringLiteral("/send/1/input")) == OscArgs{5}; }));
    ASSERT_TRUE(waitUntil([&] { return overview->arrows().size() == 4 && overview->arrows()[0].arc > 0; }))
        << "send 1 is drawn fed by the return";

    QTest::mouseClick(selector->inputTile(3), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return device.value(QStringLiteral("/send/1/input")) == OscArgs{3}; }));
    // Arrow 0 is checked to start within 1.5 px of input 3's centre plus 0.5. It must also be
    // straight (arc 0), unlike the curved arrow drawn from the return.
    ASSERT_TRUE(waitUntil([&] {
        const auto &a = overview->arrows();
        const QRect from = overview->inputTile(3)->geometry();
        return a.size() == 4 && a[0].arc == 0 && std::abs(a[0].start.x() - (from.center().x() + 0.5)) < 1.5;
    })) << "send 1 is drawn fed by input 3";
}

TEST_F(SourceSelectorsTest, OnlyAReportedIntegerSelectsATile)
{
    connectLink();
    SelectorInner *selector = place(new SendSourceSelector, {QStringLiteral("send/2")})->inner();
    const QString address = QStringLiteral("/send/2/input");
    device.report(address, {4});
    ASSERT_TRUE(waitUntil([&] { return selector->inputTile(4)->isSelected(); }));

    // A string "2" and a real 2.0 are each logged as errors, which makes three entries with the
    // accepted 4 first. The selection stays at 4.
    device.report(address, {"2"});
    device.report(address, {2.0});
    ASSERT_TRUE(waitUntil([&] { return entriesFor(address).size() == 3; }));
    EXPECT_EQ(entriesFor(address)[1].status, OscStatus::error);
    EXPECT_EQ(entriesFor(address)[2].status, OscStatus::error);
    EXPECT_EQ(selector->selection(), 4) << "refused values change nothing";

    // An integer with no tile is still taken as the selection, so 9 is shown with no tile
    // selected.
    device.report(address, {9});
    ASSERT_TRUE(waitUntil([&] { return selector->selection() == 9; }));
    for (SelectableTile *tile : selector->tiles())
        EXPECT_FALSE(tile->isSelected()) << "no tile carries 9";
}

TEST_F(SourceSelectorsTest, TheMixersSelectorSendsFourForTheReturn)
{
    connectLink();
    host.resize(400, 300);
    // The 2 x 2 selector is built for send 3 without any segment and still binds "/send/3/input".
    // Its return tile sends 4 where the send page sends 5.
    Selector2x2Inner *selector = place(new SendSourceSelector2x2(3), {})->inner();
    ASSERT_EQ(selector->binding().oscAddress(), QStringLiteral("/send/3/input"));
    ASSERT_EQ(selector->tiles().size(), 4u);
    QTest::mouseClick(selector->returnTile(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return device.value(QStringLiteral("/send/3/input")) == OscArgs{4}; }));
    QTest::mouseClick(selector->inputTile(2), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return device.value(QStringLiteral("/send/3/input")) == OscArgs{2}; }));
    EXPECT_TRUE(waitUntil([&] { return selector->inputTile(2)->isSelected(); }));
}

TEST_F(SourceSelectorsTest, TheReturnTileShowsTheAnalogFormat)
{
    loadDefaultParameters(device);
    connectLink();
    auto *tile = place(new ReturnSourceTile, {});
    // The four lines are the resolution, the rate with its scan letter, the bit depth, and the
    // colour format.
    const QStringList defaults{QStringLiteral("1920x1080"), QStringLiteral("60.00p"), QStringLiteral("12 bit"),
                               QStringLiteral("YUV 4:4:4")};
    EXPECT_TRUE(waitUntil([&] { return tile->info()->lines() == defaults; })) << "asked for and shown";

    // The text "t" is taken as interlaced, and a framerate that does not parse shows as 0. The
    // second line therefore becomes "0.00i".
    device.report(QStringLiteral("/analog_format/interlaced"), {"t"});
    device.report(QStringLiteral("/analog_format/framerate"), {"fast"});
    EXPECT_TRUE(waitUntil([&] { return tile->info()->lines().at(1) == QStringLiteral("0.00i"); }))
        << "text \"t\" is interlaced; a rate that does not parse is 0";
}

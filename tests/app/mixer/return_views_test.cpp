// The return page's own views against the simulated device: the timebase corrector switch, which
// only component sync lets the operator use, and the output format card.

#include "app/binding/bound_fixture.h"
#include "binding/osc_checkbox.h"
#include "binding/osc_dropdown.h"
#include "binding/osc_value_label.h"
#include "mixer/return_output_format_card.h"
#include "mixer/return_tbc_toggle.h"
#include "support/ctl_run.h"

#include "default_parameters.h"

#include <QTest>

using ReturnViewsTest = BoundFixture;

TEST_F(ReturnViewsTest, TbcSwitchIsUsableOnlyInComponentSync)
{
    // The defaults turn TBC on with sync "locked"; "Component" is then set with a capital letter,
    // so the switch becomes editable only if the mode is compared in lower case.
    loadDefaultParameters(device); // TBC on, sync "locked"
    device.setReportsStateOnSync(true);
    device.setValue("/sync_mode", {"Component"});
    // Placed under the "output" segment, yet its checkbox binds to the absolute address checked on
    // the next lines.
    auto *toggle = place(new ReturnTbcToggle, {"output"});
    connectLink();
    OscCheckbox *box = toggle->checkbox();
    EXPECT_EQ(box->binding().oscAddress(), "/return/tbc/enabled") << "not under the page's segment";
    ASSERT_TRUE(waitUntil([&] { return toggle->isEditable(); })) << "\"Component\" compared in lower case";
    EXPECT_TRUE(toggle->isOn());

    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    ASSERT_TRUE(waitUntil([&] { return device.value("/return/tbc/enabled") == OscArgs{false}; }));
    EXPECT_FALSE(toggle->isOn());

    // The sync mode is changed from outside the app through the command-line tool; under genlock
    // the switch must grey out.
    ASSERT_EQ(runCtlOn(device.port(), {"send", "/sync_mode", "s:genlock"}).code, 0);
    ASSERT_TRUE(waitUntil([&] { return !toggle->isEditable(); }));
    EXPECT_TRUE(box->isDisabled());
    // The round trip makes sure that any message the click caused would already have reached the
    // device.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(device.value("/return/tbc/enabled"), OscArgs{false}) << "a greyed-out switch ignores clicks";
    EXPECT_FALSE(toggle->isOn());

    ASSERT_EQ(runCtlOn(device.port(), {"send", "/return/tbc/enabled", "T"}).code, 0);
    // Even while disabled, the switch still shows the value the device reports.
    EXPECT_TRUE(waitUntil([&] { return toggle->isOn(); })) << "while greyed out it still shows the device";
}

TEST_F(ReturnViewsTest, OutputFormatCardReadsAndSetsTheReturnOutput)
{
    auto *card = place(new ReturnOutputFormatCard, {"output"});
    const auto labels = card->findChildren<OscValueLabel *>();
    ASSERT_EQ(labels.size(), 2);
    // Before any link, the first label shows "?" and the second "0.0".
    EXPECT_EQ(labels[0]->text(), "?") << "until the device says";
    EXPECT_EQ(labels[1]->text(), "0.0");

    loadDefaultParameters(device);
    device.setReportsStateOnSync(true);
    connectLink();
    // Once the link syncs with the default parameters, the labels read the format and the rate the
    // device reports.
    ASSERT_TRUE(waitUntil([&] { return labels[0]->text() == "1920x1080" && labels[1]->text() == "60"; }));
    QStringList addresses;
    for (OscDropdown *dropdown : card->findChildren<OscDropdown *>())
        addresses << dropdown->binding().oscAddress();
    EXPECT_EQ(addresses, (QStringList{"/output/colorspace", "/output/chroma_subsampling", "/output/bit_depth"}));
}

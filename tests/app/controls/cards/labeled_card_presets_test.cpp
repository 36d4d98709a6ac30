// Card presets driven through the card's icons and dialogs with real input, against the simulated
// device's preset store or a device that answers as the test says.

#include "card_presets_fixture.h"

#include "registry/card_presets.h"

#include <QListWidget>

using namespace std::chrono_literals;

// All three icons are visible because the fixture gave the card a preset path.
TEST_F(CardPresetsFixture, IconsOnlyWithAPresetPath)
{
    for (const char *name : {"savePreset", "loadPreset", "resetPreset"})
        EXPECT_TRUE(card->findChild<QWidget *>(name)->isVisible()) << name;
    EXPECT_EQ(card->findChild<QWidget *>("savePreset")->toolTip(), "Save preset…");
    EXPECT_EQ(card->findChild<QWidget *>("loadPreset")->toolTip(), "Load preset…");
    EXPECT_EQ(card->findChild<QWidget *>("resetPreset")->toolTip(), "Reset to defaults");
    // The relative path "shape" is resolved under the enclosing segment send/1.
    EXPECT_EQ(card->presetPath(), "/send/1/shape");

    card->setPresetPath("/mixer");
    EXPECT_EQ(card->presetPath(), "/mixer") << "an absolute path ignores the segments";
    card->setPresetPath({});
    // An empty path hides the icons again.
    EXPECT_FALSE(card->findChild<QWidget *>("savePreset")->isVisible());
}

TEST_F(CardPresetsFixture, SavesUnderTheTypedNameAndListsOnlyThisCardsPresets)
{
    addPresetStore();
    // A second CardPresets saves under /send/1/color. This puts a preset from another card in the
    // store, which the list must leave out.
    CardPresets other(context.network(), registry);
    ASSERT_GE(runTask(other.save("/send/1/color", "Warm")), 0);

    saveAs("Wide");
    // Waiting for each notice before the next save stores Wide before Narrow, the order the list
    // is expected to show.
    ASSERT_TRUE(noticeIs("Shape: saved \"Wide\""));
    saveAs("Narrow");
    ASSERT_TRUE(noticeIs("Shape: saved \"Narrow\""));
    EXPECT_TRUE(requests.contains(std::pair<QString, OscArgs>{"/assets/presets/save", {"/send/1/shape", "Wide"}}))
        << "path and name";

    // The device now holds 3 presets, one of another card.
    QTest::mouseClick(card->findChild<QWidget *>("loadPreset"), Qt::LeftButton);
    auto *dialog = openedDialog<LoadPresetDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Load Shape preset");
    QListWidget *list = dialog->list();
    // The store holds three presets, but only the two saved under /send/1/shape are listed.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Wide");
    EXPECT_EQ(list->item(1)->text(), "Narrow");

    // A single click on the second item loads it, and the load request carries only the name.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(noticeIs("Shape: loaded \"Narrow\""));
    EXPECT_EQ(requests.last(), (std::pair<QString, OscArgs>{"/assets/presets/load", {"Narrow"}}));
}

TEST_F(CardPresetsFixture, SaveDialogTakesAtMost31CharactersAndIsFocusedAtOnce)
{
    QTest::mouseClick(card->findChild<QWidget *>("savePreset"), Qt::LeftButton);
    auto *dialog = openedDialog<SavePresetDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Save Shape preset");
    EXPECT_EQ(dialog->nameField()->placeholderText(), "preset name");
    EXPECT_EQ(dialog->focusWidget(), dialog->nameField());
    QTest::keyClicks(dialog->nameField(), QString(40, u'n'));
    // Forty characters are typed and the field keeps 31.
    EXPECT_EQ(dialog->nameField()->text().size(), 31);
    QTest::keyClick(dialog->nameField(), Qt::Key_Escape);
    ASSERT_TRUE(settleEventLoop());
    // Settling the event loop and completing a round trip lets any save that was sent reach the
    // device before the requests are counted.
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(requestsTo("/assets/presets/save"), 0) << "dismissing saves nothing";
}

TEST_F(CardPresetsFixture, EmptyNameDoesNothing)
{
    addPresetStore();
    // With an empty name, no save request is sent and no notice is shown.
    saveAs("");
    ASSERT_TRUE(settleEventLoop());
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(requestsTo("/assets/presets/save"), 0);
    EXPECT_EQ(CardNotice::visibleText(&window), "");
}

TEST_F(CardPresetsFixture, RefusalsAndSilenceShowTheFailureWithItsStatus)
{
    // This extra handler answers with status −2 only for the name Taken, and Unanswered gets no
    // reply because no store is installed.
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address, const OscArgs &args) {
        if (address == "/assets/presets/save" && args.value(1).toString() == "Taken")
            device.report(address, {args[0], args[1], -2});
    });
    saveAs("Taken");
    EXPECT_TRUE(noticeIs("Shape: save failed (-2)"));
    card->setPresetReplyTimeout(60ms); // shrunk only where the reply is meant to be missing
    saveAs("Unanswered");
    // A missing reply is reported with status −99 once the shortened time-out passes.
    EXPECT_TRUE(noticeIs("Shape: save failed (-99)"));
}

TEST_F(CardPresetsFixture, LoadWithoutPresetsSaysSo)
{
    card->setPresetReplyTimeout(60ms); // no store: the count never comes and counts as 0
    QTest::mouseClick(card->findChild<QWidget *>("loadPreset"), Qt::LeftButton);
    EXPECT_TRUE(noticeIs("Shape: no saved presets"));
    EXPECT_FALSE(card->findChild<LoadPresetDialog *>());
}

TEST_F(CardPresetsFixture, ResetSendsThePathCallsBackAndTells)
{
    int resets = 0;
    // The callback and the notice follow the click at once, and only the reset request is awaited
    // because it travels to the device.
    card->setResetCallback([&] { ++resets; });
    QTest::mouseClick(card->findChild<QWidget *>("resetPreset"), Qt::LeftButton);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(CardNotice::visibleText(&window), "Shape: reset to defaults");
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/assets/presets/reset") == 1; }));
    EXPECT_EQ(requests.last().second, OscArgs{"/send/1/shape"});
}

TEST_F(CardPresetsFixture, NoticeGoesAwayAfterItsTime)
{
    card->setNoticeDuration(80ms);
    QTest::mouseClick(card->findChild<QWidget *>("resetPreset"), Qt::LeftButton);
    EXPECT_EQ(CardNotice::visibleText(&window), "Shape: reset to defaults");
    // Well before the default duration would end it.
    EXPECT_TRUE(waitUntil([&] { return CardNotice::visibleText(&window).isEmpty(); }, CardNotice::kDefaultDuration - 500ms));
}

TEST_F(CardPresetsFixture, StepsStopQuietlyWhenTheCardGoesWhileWaiting)
{
    // Gone while the device has not answered yet.
    constexpr auto kReplyTimeout = 150ms;
    card->setPresetReplyTimeout(kReplyTimeout);
    saveAs("Wide");
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/assets/presets/save") == 1; }));
    // The card is deleted while its save request is still unanswered.
    delete card;
    spin(2 * kReplyTimeout); // past the time-out, when a card still there would tell of the failure
    EXPECT_EQ(CardNotice::visibleText(&window), "");

    // Gone while its dialog is open.
    card = new LabeledCard("Colour");
    card->setPresetPath("/send/1/color");
    window.layout()->addWidget(card);
    QTest::mouseClick(card->findChild<QWidget *>("savePreset"), Qt::LeftButton);
    ASSERT_TRUE(openedDialog<SavePresetDialog>());
    // The open dialog is the card's child, so it goes with the card, and the save count stays at
    // the one from the first part.
    delete card;
    ASSERT_TRUE(settleEventLoop());
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(CardNotice::visibleText(&window), "");
    EXPECT_EQ(requestsTo("/assets/presets/save"), 1);
}

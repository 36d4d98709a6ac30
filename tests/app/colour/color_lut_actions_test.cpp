// The Color card's LUT actions as a user drives them, against the simulated device with its flash:
// export through the save dialog, import through the open dialog, the active-LUT chip and its
// clearing, the status asked on first showing, and a device that falls silent mid-import.

#include "app/colour/color_card_fixture.h"
#include "colour/active_lut_chip.h"
#include "colour/cube_lut.h"
#include "controls/widgets/app_button.h"
#include "support/detached.h"

#include <QFile>

using ColorLutActionsTest = ColorCardTest;

TEST_F(ColorLutActionsTest, ExportSavesTheSendsColourPageWhereTheUserChose)
{
    device.setValue(QStringLiteral("/send/2/color/brightness"), {0.75f});
    SendColor *card = showCard(2);
    ColorLutActions *actions = card->lutActions();
    EXPECT_EQ(actions->importButton(), nullptr) << "only send 1 imports";

    const QString path = dir.filePath(QStringLiteral("look.cube"));
    dialogs().queueSave(path);
    ASSERT_TRUE(runFlow(actions, actions->exportButton()));
    ASSERT_EQ(dialogs().saveRequests.size(), 1);
    EXPECT_EQ(dialogs().saveRequests[0].second, "delvo-send2.cube");
    EXPECT_EQ(notice(), "exported " + path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const CubeLut lut = CubeLut::parse(QString::fromUtf8(file.readAll()));
    EXPECT_EQ(lut.size, 33);
    const auto [r, g, b] = lut.sample(0.5, 0.5, 0.5);
    EXPECT_GT(r, 0.55) << "the raised brightness is in the lattice";
    EXPECT_DOUBLE_EQ(r, g);
    EXPECT_DOUBLE_EQ(g, b);

    // A cancelled dialog writes nothing and says nothing more.
    dialogs().queueSave(std::nullopt);
    ASSERT_TRUE(runFlow(actions, actions->exportButton()));
    EXPECT_TRUE(actions->exportButton()->isEnabled());
}

TEST_F(ColorLutActionsTest, ImportShowsTheChipAndTappingItClearsTheLut)
{
    SendColor *card = showCard(1);
    ColorLutActions *actions = card->lutActions();
    EXPECT_FALSE(actions->chip()->isVisible()) << "nothing imported yet";

    dialogs().queueOpen(swapFile());
    ASSERT_TRUE(runFlow(actions, actions->importButton()));
    EXPECT_EQ(notice(), "LUT \"swap\" active — grade wheels are bypassed");
    EXPECT_TRUE(actions->chip()->isVisible());
    EXPECT_EQ(actions->chip()->name(), "swap");
    EXPECT_TRUE(lutArea().startsWith("LUT3"));
    ASSERT_EQ(dialogs().openRequests.size(), 1);
    EXPECT_EQ(dialogs().openRequests[0].extensions, QStringList{"cube"});

    QTest::mouseClick(actions->chip(), Qt::LeftButton);
    EXPECT_FALSE(actions->chip()->isVisible());
    EXPECT_EQ(notice(), "imported LUT cleared — grade wheels re-engaged");
    // The device agrees: asked again, it names no LUT.
    QSignalSpy finished(actions, &ColorLutActions::flowFinished);
    runDetached(actions->refreshStatus());
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }));
    EXPECT_FALSE(actions->activeName().has_value());
}

// Which LUT is active is asked when the card is first shown and again when a device connects: a
// card opened later, or shown before the link was up, names the LUT the device has.
TEST_F(ColorLutActionsTest, TheCardAsksWhichLutIsActiveWhenShownAndWhenTheDeviceConnects)
{
    ColorLutActions *first = showCard(1)->lutActions();
    dialogs().queueOpen(swapFile());
    ASSERT_TRUE(runFlow(first, first->importButton()));

    SendColor *later = showCard(1);
    EXPECT_TRUE(later->lutActions()->chip()->isVisible());
    EXPECT_EQ(later->lutActions()->chip()->name(), "swap");

    context.network().disconnect();
    auto *beforeTheLink = new SendColor(1, context);
    place(beforeTheLink, {QStringLiteral("send/1")});
    EXPECT_FALSE(beforeTheLink->lutActions()->chip()->isVisible());
    connectLink();
    EXPECT_TRUE(waitUntil([&] { return beforeTheLink->lutActions()->chip()->isVisible(); }));
    EXPECT_EQ(beforeTheLink->lutActions()->chip()->name(), "swap");
}

TEST_F(ColorLutActionsTest, DeviceSilencedMidImportEndsWithAFailureAndAUsableCard)
{
    SendColor *card = showCard(1);
    ColorLutActions *actions = card->lutActions();
    QObject::connect(&device, &SimDevice::messageReceived, &device, [&](const QString &address) {
        if (address == kNorWrite)
            device.setSilent(true);
    });

    dialogs().queueOpen(swapFile());
    ASSERT_TRUE(runFlow(actions, actions->importButton()));
    EXPECT_EQ(notice(), "import failed: TimeoutException: no reply to /assets/fonts/nor/write");
    EXPECT_FALSE(actions->chip()->isVisible());
    EXPECT_TRUE(actions->importButton()->isEnabled());
    EXPECT_TRUE(actions->exportButton()->isEnabled());

    // Talking again, the device takes the next import.
    QObject::disconnect(&device, &SimDevice::messageReceived, &device, nullptr);
    device.setSilent(false);
    dialogs().queueOpen(swapFile());
    ASSERT_TRUE(runFlow(actions, actions->importButton()));
    EXPECT_EQ(actions->chip()->name(), "swap");
}

TEST_F(ColorLutActionsTest, ABrokenFileIsRefusedWithTheParsersWords)
{
    SendColor *card = showCard(1);
    ColorLutActions *actions = card->lutActions();
    dialogs().queueOpen(OpenedFile{QStringLiteral("/looks/bad.cube"), QStringLiteral("bad.cube"), QByteArray("LUT_3D_SIZE 2\n0 0 0\n")});
    ASSERT_TRUE(runFlow(actions, actions->importButton()));
    EXPECT_TRUE(notice().startsWith("import failed: ")) << notice().toStdString();
    EXPECT_EQ(lutArea(), QByteArray(lut3d_protocol::kBlobBytes, '\xff')) << "no flash touched";
}

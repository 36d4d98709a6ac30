// The firmware card against the simulated device: the user picks an image, watches its progress and
// gets the reboot notice; a file that is not an image ends in one error dialog with nothing sent.

#include "firmware/firmware_update_section.h"

#include "controls/cards/message_dialog.h"
#include "controls/widgets/app_button.h"
#include "firmware/firmware_upload.h"
#include "firmware/styled_progress_bar.h"
#include "link/network.h"
#include "firmware_service.h"
#include "mcuboot_image.h"
#include "platform/file_dialogs.h"
#include "fake_platform.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"
#include "sim_device.h"
#include "support/fast_timing.h"
#include "support/screenshots.h"
#include "support/device_link.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Dialogs are searched among all top-level widgets, not among the test window's children; the
// first visible one is returned, or null.
MessageDialog *openMessage()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<MessageDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Firmware-card tests: a simulated device with a firmware service, a section driving a
// FirmwareUpload on the app context's network, and fake file dialogs feeding it files.
class FirmwareCardTest : public ::testing::Test {
protected:
    FirmwareCardTest()
    {
        FirmwareSettings settings;
        // A short reboot keeps the simulated device's restart after an upload brief.
        settings.rebootTime = 100ms;
        // The service is added before start so the device answers firmware messages from the first
        // connection.
        device.addService(std::make_unique<FirmwareService>(device, settings));
        EXPECT_TRUE(device.start());
        FirmwareTiming timing;
        // Each begin, chunk and end acknowledgement may take up to a second before the upload
        // gives up.
        timing.beginAck = 1000ms;
        timing.chunkAck = 1000ms;
        timing.endAck = 1000ms;
        // The upload shares the context's network and the fixture's registry; the section is a
        // child of window.
        section = new FirmwareUpdateSection(context, new FirmwareUpload(context.network(), registry, timing), &window);
        section->setGeometry(10, 10, 380, 120);
        window.resize(400, 200);
        QPalette dark = window.palette(); // the page's surface, so the screenshot looks as in the app
        dark.setColor(QPalette::Window, QColor(0xFF2E2E33));
        window.setPalette(dark);
        window.setAutoFillBackground(true);
        window.show();
    }
    ~FirmwareCardTest() override
    {
        // openMessage searches all top-level widgets, so a dialog left open here would be found by
        // the next test.
        if (MessageDialog *dialog = openMessage())
            dialog->close();
    }

    // fakePlatformServices supplies the fake dialogs, so the cast lets tests queue files and
    // failures.
    FakeFileDialogs &dialogs() { return static_cast<FakeFileDialogs &>(*context.platform().fileDialogs); }
    // The fatal assert only leaves this helper, not the calling test.
    void connectLink() { ASSERT_TRUE(linkTo(context.network(), device)); }
    // Files go into the temporary directory, which is removed with the fixture; the full path is
    // returned.
    QString writeFile(const QByteArray &bytes, const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    SimDevice device;
    OscRegistry registry;
    AppContext context{registry, std::make_unique<Network>(registry, fastLinkTiming()), fakePlatformServices()};
    QTemporaryDir dir;
    // Members are destroyed in reverse order, so window and the section it owns go before context
    // and registry, which the section was given.
    QWidget window;
    FirmwareUpdateSection *section;
};

} // namespace

// The version is asked for whenever the device (re)appears, and the answer is shown.
TEST_F(FirmwareCardTest, AsksForTheVersionEachTimeTheDeviceConnects)
{
    // Counts version requests the device receives, one per connection expected.
    int asked = 0;
    QObject::connect(&device, &SimDevice::messageReceived, &device, [&](const QString &address) {
        asked += address == "/device/fw_version";
    });
    // Set before the link, so the first request is answered with this text.
    device.setValue("/device/fw_version", {"2.4.1+17"});
    EXPECT_EQ(section->versionText(), "—");
    connectLink();
    ASSERT_TRUE(waitUntil([&] { return section->versionText() == "2.4.1+17"; })) << section->versionText().toStdString();
    // Exactly one request for one connection.
    EXPECT_EQ(asked, 1);

    context.network().disconnect();
    connectLink();
    // Reconnecting asks again, bringing the count to two.
    ASSERT_TRUE(waitUntil([&] { return asked == 2; }));
}

// The version line shows what the device reports, trimmed; an empty report means unknown ("—"),
// even after a version was shown; a long version is cut with an ellipsis instead of widening
// the card.
TEST_F(FirmwareCardTest, VersionIsTrimmedUnknownWhenEmptyAndElidedWhenLong)
{
    const QString address = QStringLiteral("/device/fw_version");
    // Size hints before any version, to compare with those after a long one.
    const QSize minimum = section->minimumSizeHint();
    const QSize preferred = section->sizeHint();
    // Surrounding whitespace is trimmed; empty or blank text and no argument give "—"; an integer
    // is shown as its number; a version after "—" and "—" after a version show neither state
    // sticks.
    const struct {
        OscArgs report;
        const char *shown;
    } cases[] = {
        {{"  2.4.1+17 \n"}, "2.4.1+17"},
        {{""}, "\u2014"},
        {{"3.0.0"}, "3.0.0"},
        {{"   "}, "\u2014"},
        {{"3.0.0"}, "3.0.0"},
        {{}, "\u2014"},
        {{7}, "7"},
    };
    for (const auto &c : cases) {
        // Dispatched through the registry as a device report would be.
        registry.dispatch(address, c.report);
        EXPECT_EQ(section->versionText(), QString::fromUtf8(c.shown)) << oscArgsListText(c.report).toStdString();
    }

    const QString longVersion = QStringLiteral("4.12.0-rc3+build.20240611.delvo-hdmi-return-analog-") + QString(60, u'x');
    registry.dispatch(address, {longVersion});
    // The full text is kept; only its drawing is cut.
    EXPECT_EQ(section->versionText(), longVersion);
    EXPECT_EQ(section->minimumSizeHint(), minimum) << "the card may still be as narrow as before";
    EXPECT_EQ(section->sizeHint().width(), preferred.width()) << "nor does it ask to be wider";
    // Lets pending layout and paint run before the grab.
    QApplication::processEvents();
    window.grab().save(screenshotPath("firmware_card_long_version.png"));
}

TEST_F(FirmwareCardTest, UploadsAnImageShowsProgressAndTheRebootNotice)
{
    EXPECT_EQ(section->versionText(), "\u2014");
    // Inactive while no device is linked.
    EXPECT_FALSE(section->updateButton()->isActive()) << "no update without a device";
    connectLink();
    ASSERT_TRUE(waitUntil([&] { return section->updateButton()->isActive(); }));

    mcuboot::ImageContents contents;
    contents.payload = QByteArray(40000, '\x5a');
    contents.version = {2, 1, 0, 3};
    // The next open-file request returns this file without showing a dialog.
    dialogs().queueOpen(OpenedFile{writeFile(mcuboot::buildImage(contents), "delvo-2.1.0.bin"), "delvo-2.1.0.bin", {}});
    QTest::mouseClick(section->updateButton(), Qt::LeftButton);

    ASSERT_TRUE(waitUntil([&] { return section->progressBar()->isVisible(); }));
    EXPECT_EQ(dialogs().openRequests.at(0).title, "Select Firmware Image");
    MessageDialog *notice = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (notice = openMessage()) != nullptr; }));
    EXPECT_EQ(notice->title(), "Firmware Update") << notice->text().toStdString();
    EXPECT_EQ(notice->text(), "The firmware was uploaded successfully. The device is now rebooting to apply the update.");
    // The bar is full by the time the notice appears.
    EXPECT_EQ(section->progressBar()->fraction(), 1.0);
    window.grab().save(screenshotPath("firmware_card_done.png"));
    notice->grab().save(screenshotPath("firmware_reboot_notice.png"));

    QTest::mouseClick(notice->okButton(), Qt::LeftButton);
    // Closing the notice lets the upload return to idle.
    ASSERT_TRUE(waitUntil([&] { return section->upload().stage() == FirmwareStage::idle; }));
    EXPECT_TRUE(section->updateButton()->isVisible());
}

TEST_F(FirmwareCardTest, AFileThatIsNotAnImageEndsInOneDialogAndSendsNothing)
{
    connectLink();
    ASSERT_TRUE(waitUntil([&] { return section->updateButton()->isActive(); }));
    int firmwareMessages = 0;
    // Counts every /firmware/ message the device receives over both attempts.
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address, const OscArgs &) {
        firmwareMessages += address.startsWith(u"/firmware/") ? 1 : 0;
    });
    // 64 bytes of text carry no MCUboot header.
    dialogs().queueOpen(OpenedFile{writeFile(QByteArray(64, 'x'), "notes.txt"), "notes.txt", {}});
    QTest::mouseClick(section->updateButton(), Qt::LeftButton);
    MessageDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = openMessage()) != nullptr; }));
    EXPECT_EQ(dialog->title(), "Firmware Update Error");
    EXPECT_EQ(dialog->text(), "The selected file is not a valid DELVO firmware image (missing MCUboot header).");
    // Still idle: the file was refused before any upload began.
    EXPECT_EQ(section->upload().stage(), FirmwareStage::idle);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);

    // The next open request fails with this text, shown after "File selection failed: ".
    dialogs().failNext("no portal");
    QTest::mouseClick(section->updateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (dialog = openMessage()) != nullptr; }));
    EXPECT_EQ(dialog->text(), "File selection failed: no portal");
    // Neither the refused file nor the failed selection sent anything to the device.
    EXPECT_EQ(firmwareMessages, 0);
}

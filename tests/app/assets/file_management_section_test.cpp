// The Configuration card: the user saves through the dialog, sees the alert, and restores the
// device's defaults only after confirming.

#include "assets/file_management_section.h"

#include "controls/cards/confirm_dialog.h"
#include "controls/widgets/app_button.h"
#include "link/network.h"
#include "platform/file_dialogs.h"
#include "fake_platform.h"
#include "registry/osc_registry.h"
#include "shell/app_alert.h"
#include "shell/app_context.h"
#include "support/one_shot.h"
#include "test_support.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ConfirmDialog *openConfirmDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ConfirmDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

class ConfigurationCardTest : public ::testing::Test {
protected:
    ConfigurationCardTest()
    {
        window.resize(800, 400);
        section = new FileManagementSection(context, &window);
        section->setGeometry(20, 20, 600, 60);
        window.show();
    }
    FakeFileDialogs &dialogs() { return static_cast<FakeFileDialogs &>(*context.platform().fileDialogs); }

    OscRegistry registry;
    AppContext context{registry, std::make_unique<Network>(registry), fakePlatformServices()};
    QWidget window;
    FileManagementSection *section;
};

} // namespace

TEST_F(ConfigurationCardTest, SaveShowsTheFileNameAndAFailureInRose)
{
    QTemporaryDir dir;
    dialogs().queueSave(dir.filePath("night.config"));
    QTest::mouseClick(section->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return visibleAppAlertText(&window) == "Configuration saved: night.config"; }));
    EXPECT_TRUE(QFile::exists(dir.filePath("night.config")));

    dialogs().failNext("the dialog broke");
    QTest::mouseClick(section->loadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return visibleAppAlertText(&window) == "Load failed: the dialog broke"; }));
}

TEST_F(ConfigurationCardTest, RestoreAsksFirstAndThenResetsEveryView)
{
    int resets = 0;
    const OscListener listener(&window, "reset", [&](const OscArgs &) { ++resets; });
    registry.registerListener("/config/reset", listener);

    QTest::mouseClick(section->restoreButton(), Qt::LeftButton);
    ConfirmDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = openConfirmDialog()) != nullptr; }));
    EXPECT_EQ(dialog->text(), "Are you sure you want to restore all settings?");
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(settleEventLoop());
    EXPECT_EQ(resets, 0);

    QTest::mouseClick(section->restoreButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (dialog = openConfirmDialog()) != nullptr; }));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(resets, 1);
    registry.unregisterListener("/config/reset", listener);
}

namespace {

// A save dialog the user leaves open until the test answers it.
class HeldSaveDialog : public FakeFileDialogs {
public:
    QCoro::Task<std::optional<QString>> saveFile(QString, QString) override
    {
        asked = true;
        co_await answered.wait(std::chrono::milliseconds{-1});
        co_return QString(answer); // a copy: co_return moves from what it is given
    }

    bool asked = false;
    OneShot answered;
    QString answer;
};

} // namespace

// The section can go while its save dialog is open (the window closes): the save still ends
// once the dialog is answered, without the section. Under AddressSanitizer, a flow using the
// section's own configuration file stops the run here.
TEST(ConfigurationCard, ASaveOutlivesTheSectionThatStartedIt)
{
    OscRegistry registry;
    PlatformServices services = fakePlatformServices();
    auto held = std::make_unique<HeldSaveDialog>();
    HeldSaveDialog &dialog = *held;
    services.fileDialogs = std::move(held);
    AppContext context{registry, std::make_unique<Network>(registry), std::move(services)};
    auto *section = new FileManagementSection(context);
    section->show();

    QTest::mouseClick(section->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog.asked; }));
    delete section;
    QTemporaryDir dir;
    const QString path = dir.filePath("late.config");
    dialog.answer = path;
    dialog.answered.fire();
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(path); }));
}

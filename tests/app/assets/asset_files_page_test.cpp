// The Files page against the simulated device with its seeded flash: it lists what the device
// holds, weighs the storage bar, sorts, deletes after confirming, uploads a preset chosen in the
// file dialog, and shows a failed reload in place of the table. Its flows outlive the page, a
// failed download leaves the old file, font changes reload the font catalog, and what it refuses
// it says in red.

#include "assets/asset_dialogs.h"
#include "assets/asset_files_page.h"
#include "assets/asset_table.h"
#include "assets/column_header.h"
#include "assets/storage_bar.h"
#include "assets/transfer_progress.h"

#include "assets/font_catalog.h"
#include "assets/preset_file.h"
#include "assets/preset_flows.h"
#include "controls/cards/card_notice.h"
#include "controls/cards/confirm_dialog.h"
#include "controls/widgets/app_button.h"
#include "link/network.h"
#include "nor_flash.h"
#include "platform/file_dialogs.h"
#include "fake_platform.h"
#include "registry/osc_registry.h"
#include "seed_flash.h"
#include "shell/app_context.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/file_size_limit.h"
#include "support/device_link.h"
#include "support/screenshots.h"
#include "test_support.h"

#include "core/assets/font_blob_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

template <typename Dialog = ConfirmDialog>
Dialog *openDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<Dialog *>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
ConfirmDialog *openConfirmDialog() { return openDialog<ConfirmDialog>(); }

// The dialog the page opened, once it is on screen and can take clicks.
template <typename Dialog = ConfirmDialog>
Dialog *shownDialog()
{
    Dialog *dialog = nullptr;
    if (!waitUntil([&] { return (dialog = openDialog<Dialog>()) != nullptr; }))
        return nullptr;
    return QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}
ConfirmDialog *shownConfirmDialog() { return shownDialog<ConfirmDialog>(); }

// Clicks a button of the dialog and waits until the dialog is gone.
bool answer(QDialog *dialog, QPushButton *button)
{
    const QPointer<QDialog> guard(dialog);
    QTest::mouseClick(button, Qt::LeftButton);
    return waitUntil([&] { return guard.isNull(); });
}

AssetFilesTiming fastTiming()
{
    AssetFilesTiming t;
    t.nor.reply = 150ms;
    t.nor.eraseVerify = 300ms;
    t.assets.query = 150ms;
    t.assets.loadSave = 250ms;
    t.assets.renameDelete = 300ms;
    t.usage.quiet = 60ms;
    t.usage.checkInterval = 10ms;
    return t;
}

// A file of the given size that takes no disk (for files over a cap).
QString sparseFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
    return path;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList names(const QList<AssetFile> &files)
{
    QStringList out;
    for (const AssetFile &f : files)
        out << f.name;
    return out;
}

class AssetFilesPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seedFlash(*flash);
        installFlashServices(device, flash);
        ASSERT_TRUE(linkTo(context.network(), device));
        page = new AssetFilesPage(context, fastTiming(), &fontCatalog);
        page->resize(1100, 700);
        page->show();
    }
    void TearDown() override { delete page; }

    void showAndLoad()
    {
        page->setSelected(true);
        ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && !page->files().isEmpty(); }));
    }
    FakeFileDialogs &dialogs() { return static_cast<FakeFileDialogs &>(*context.platform().fileDialogs); }
    // A copy of the seeded preset in slot 0 under another name.
    QByteArray presetFile(const QByteArray &name)
    {
        NorClient nor(context.network(), registry, fastTiming().nor);
        QByteArray file = runTask(preset_flows::downloadSlot(nor, 0, fastTiming().assets)).bytes;
        EXPECT_TRUE(preset_file::isPreset(file));
        file.replace(preset_file::kNameOffset, preset_file::kNameBytes, name.leftJustified(preset_file::kNameBytes, '\0'));
        return file;
    }
    // Counts the requests the device receives on an address from now on.
    std::shared_ptr<int> countRequests(const QString &address)
    {
        auto count = std::make_shared<int>(0);
        QObject::connect(&device, &SimDevice::messageReceived, &device, [address, count](const QString &a) { *count += a == address; });
        return count;
    }
    // Deletes the page as the device takes the first request on the address.
    void closePageOnFirst(const QString &address)
    {
        QObject::connect(&device, &SimDevice::messageReceived, &device, [this, address](const QString &a) {
            if (a == address)
                delete std::exchange(page, nullptr);
        });
    }
    bool awaitsReplyOn(const QString &address) const
    {
        const OscParam *param = registry.param(address);
        return param && param->hasListeners();
    }
    int rowOf(const QString &name) const { return int(names(page->table()->shownFiles()).indexOf(name)); }

    std::shared_ptr<NorFlash> flash = std::make_shared<NorFlash>();
    SimDevice device;
    OscRegistry registry;
    // The link keeps its real silence limit: a loaded machine must not drop it between steps.
    AppContext context{registry, std::make_unique<Network>(registry), fakePlatformServices()};
    FontCatalog fontCatalog{registry, 60ms};
    AssetFilesPage *page = nullptr;
};

} // namespace

TEST_F(AssetFilesPageTest, ListsTheSeededAssetsAndWeighsTheStorageBar)
{
    EXPECT_TRUE(page->files().isEmpty()) << "nothing is asked before the page is shown";
    EXPECT_TRUE(page->storageBar()->legendTexts().isEmpty()) << "no figures before any were read";
    showAndLoad();
    QList<AssetFile> presets;
    QList<AssetFile> sprites;
    int fonts = 0;
    for (const AssetFile &f : page->files()) {
        fonts += f.type == AssetType::font;
        if (f.type == AssetType::preset)
            presets << f;
        if (f.type == AssetType::sprite)
            sprites << f;
    }
    EXPECT_GT(fonts, 0);
    ASSERT_EQ(sprites.size(), 2);
    EXPECT_EQ(sprites[0], (AssetFile{AssetType::sprite, "ring", sprites[0].size, 0, "32 x 32"}));
    EXPECT_EQ(sprites[1].detail, "64 x 16");
    ASSERT_EQ(presets.size(), 2);
    EXPECT_EQ(presets[0].name, "Studio");
    EXPECT_EQ(presets[0].detail, "full system");

    // Every region of the seeded flash is in use, presets by less than a kilobyte.
    const QList<StorageSegment> segments = page->storageBar()->segments();
    ASSERT_EQ(segments.size(), 4);
    EXPECT_EQ(segments[3].weight, 996);
    EXPECT_EQ(page->storageBar()->legendTexts(),
              (QStringList{"fonts 64.9 KB", "sprites 1.2 KB", "presets 460 B", "free 15.9 MB"}));

    spin(100ms); // for the screenshots only
    EXPECT_TRUE(renderAt(*page, 1).save(screenshotPath("files_page_dpr1.png")));
    EXPECT_TRUE(renderAt(*page, 2).save(screenshotPath("files_page_dpr2.png")));
}

TEST_F(AssetFilesPageTest, HeaderTapsSortAndFlip)
{
    showAndLoad();
    AssetTable *table = page->table();
    QTest::mouseClick(table->header(AssetSortColumn::size), Qt::LeftButton);
    const QList<AssetFile> bySize = table->shownFiles();
    for (qsizetype i = 1; i < bySize.size(); ++i)
        EXPECT_LE(bySize[i - 1].size, bySize[i].size);
    QTest::mouseClick(table->header(AssetSortColumn::size), Qt::LeftButton);
    EXPECT_FALSE(table->sort().ascending);
    EXPECT_EQ(table->header(AssetSortColumn::size)->shownText(), "Size ▼");
    EXPECT_EQ(table->header(AssetSortColumn::name)->shownText(), "Name");
    EXPECT_GE(table->shownFiles().front().size, table->shownFiles().back().size);
}

TEST_F(AssetFilesPageTest, DeletesAPresetOnlyAfterConfirming)
{
    int deletes = 0;
    QObject::connect(&device, &SimDevice::messageReceived, &device, [&](const QString &a, const OscArgs &) {
        deletes += a == "/assets/presets/delete";
    });
    showAndLoad();
    const int row = rowOf("Warm send 1");
    ASSERT_GE(row, 0);
    EXPECT_EQ(page->table()->actionButton(row, AssetAction::remove)->toolTip(), "Delete");
    EXPECT_EQ(page->table()->actionButton(row, AssetAction::load)->toolTip(), "Load onto device");

    QTest::mouseClick(page->table()->actionButton(row, AssetAction::remove), Qt::LeftButton);
    ConfirmDialog *dialog = shownConfirmDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Delete preset \"Warm send 1\"?");
    ASSERT_TRUE(answer(dialog, dialog->cancelButton()));
    ASSERT_TRUE(settleEventLoop());
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(deletes, 0);
    EXPECT_GE(rowOf("Warm send 1"), 0);

    QTest::mouseClick(page->table()->actionButton(rowOf("Warm send 1"), AssetAction::remove), Qt::LeftButton);
    dialog = shownConfirmDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(answer(dialog, dialog->confirmButton()));
    const bool gone = waitUntil([&] { return rowOf("Warm send 1") < 0 && !page->isLoading(); });
    ASSERT_TRUE(gone) << deletes << " " << rowOf("Warm send 1") << page->isLoading() << page->errorText().value_or("-").toStdString();
    EXPECT_GE(rowOf("Studio"), 0);
}

// A sprite delete rewrites the sprite region under the progress dialog, which ends in a notice
// whose background says how the job went.
TEST_F(AssetFilesPageTest, DeletingASpriteEndsInAGreenDoneNotice)
{
    showAndLoad();
    QTest::mouseClick(page->table()->actionButton(rowOf("arrow"), AssetAction::remove), Qt::LeftButton);
    ConfirmDialog *dialog = shownConfirmDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Delete sprite \"arrow\"?");
    ASSERT_TRUE(answer(dialog, dialog->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return CardNotice::visibleText(page) == "Delete sprite — done"; }));
    const auto *notice = page->window()->findChild<CardNotice *>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->tone(), NoticeTone::success);
    ASSERT_TRUE(waitUntil([&] { return rowOf("arrow") < 0 && !page->isLoading(); }));
    EXPECT_GE(rowOf("ring"), 0);
}

// The device goes quiet while the sprite region is rewritten: the job ends with the timeout in a
// red notice, the progress dialog is gone, and the page works again once the device answers.
TEST_F(AssetFilesPageTest, ADeviceSilencedMidTransferLeavesThePageUsable)
{
    showAndLoad();
    QObject::connect(&device, &SimDevice::messageReceived, &device, [&](const QString &address) {
        if (address.endsWith("/nor/write"))
            device.setSilent(true);
    });
    QTest::mouseClick(page->table()->actionButton(rowOf("arrow"), AssetAction::remove), Qt::LeftButton);
    ConfirmDialog *dialog = shownConfirmDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(answer(dialog, dialog->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return CardNotice::visibleText(page).startsWith("Delete sprite failed: TimeoutException: no reply to "); }))
        << CardNotice::visibleText(page).toStdString();
    EXPECT_EQ(page->window()->findChild<CardNotice *>()->tone(), NoticeTone::failure);
    EXPECT_FALSE(page->findChild<TransferProgressDialog *>() && page->findChild<TransferProgressDialog *>()->isVisible());

    device.setSilent(false);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && !page->errorText(); }));
    EXPECT_GE(rowOf("ring"), 0);
}

TEST_F(AssetFilesPageTest, UploadsAPresetChosenInTheFileDialog)
{
    showAndLoad();
    dialogs().queueOpen(OpenedFile{"/tmp/night.spre", "night.spre", presetFile("Night")});

    QTest::mouseClick(page->uploadPresetButton(), Qt::LeftButton);
    ConfirmDialog *dialog = shownConfirmDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Upload preset \"Night\"?");
    EXPECT_EQ(dialogs().openRequests.value(0).title, "Upload preset (.spre)");

    // The progress dialog while the slot is written.
    ASSERT_TRUE(answer(dialog, dialog->confirmButton()));
    TransferProgressDialog *progress = nullptr;
    const bool progressShown = waitUntil([&] {
        progress = page->findChild<TransferProgressDialog *>();
        return progress && progress->isVisible();
    });
    if (progressShown) {
        EXPECT_TRUE(renderAt(*progress, 1).save(screenshotPath("files_progress_dpr1.png")));
    }
    ASSERT_TRUE(waitUntil([&] { return rowOf("Night") >= 0 && !page->isLoading(); }));
    EXPECT_EQ(CardNotice::visibleText(page), "uploaded \"Night\"");

    // Something that is not a preset file is refused before any slot is touched.
    dialogs().queueOpen(OpenedFile{"/tmp/x.spre", "x.spre", QByteArray(200, 'x')});
    QTest::mouseClick(page->uploadPresetButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return CardNotice::visibleText(page) == "not a .spre file"; }));
}

TEST_F(AssetFilesPageTest, AFailedReloadShowsItsErrorInPlaceOfTheTable)
{
    showAndLoad();
    const qsizetype before = page->files().size();
    context.network().disconnect();
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->errorText().has_value() && !page->isLoading(); }));
    EXPECT_TRUE(page->failureLabel()->isVisible());
    EXPECT_TRUE(page->failureLabel()->text().startsWith("load failed: ")) << page->failureLabel()->text().toStdString();
    EXPECT_FALSE(page->table()->isVisible());
    EXPECT_EQ(page->files().size(), before) << "the previous lists stay";
}

TEST_F(AssetFilesPageTest, DownloadsASpriteAsPngWhereTheSaveDialogPoints)
{
    showAndLoad();
    QTemporaryDir dir;
    const QString path = dir.filePath("ring.png");
    dialogs().queueSave(path);
    QTest::mouseClick(page->table()->actionButton(rowOf("ring"), AssetAction::download), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return CardNotice::visibleText(page).startsWith("saved " + path); }));
    EXPECT_EQ(dialogs().saveRequests.value(0), (std::pair<QString, QString>{"Save sprite", "ring.png"}));
    const QImage image(path);
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_TRUE(CardNotice::visibleText(page).endsWith(QStringLiteral(" (%1 bytes)").arg(QFileInfo(path).size())));
}

TEST_F(AssetFilesPageTest, OnlyAFullSystemPresetAsksBeforeLoading)
{
    int loads = 0;
    QObject::connect(&device, &SimDevice::messageReceived, &device, [&](const QString &a, const OscArgs &) {
        loads += a == "/assets/presets/load";
    });
    showAndLoad();
    QTest::mouseClick(page->table()->actionButton(rowOf("Warm send 1"), AssetAction::load), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return CardNotice::visibleText(page).startsWith("loaded \"Warm send 1\" ("); }));
    EXPECT_EQ(openConfirmDialog(), nullptr);
    EXPECT_EQ(loads, 1);

    QTest::mouseClick(page->table()->actionButton(rowOf("Studio"), AssetAction::load), Qt::LeftButton);
    ConfirmDialog *dialog = shownConfirmDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Load \"Studio\"?\nThis overwrites the ENTIRE device state.");
    ASSERT_TRUE(answer(dialog, dialog->cancelButton()));
    ASSERT_TRUE(settleEventLoop());
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(loads, 1) << "nothing is loaded without confirming";
}


// Shown while the device was away (the window opens on this page before it connects): the lists
// are read again once the device answers, without a tap on Refresh.
TEST_F(AssetFilesPageTest, ReadsAgainWhenTheDeviceConnectsWhileShown)
{
    // The simulated device answers on this thread, which is busy right after the link comes back:
    // its usage replies need a quiet time nearer the real one than the fixture's.
    AssetFilesTiming timing = fastTiming();
    timing.usage.quiet = 500ms;
    delete std::exchange(page, new AssetFilesPage(context, timing, &fontCatalog));
    page->resize(1100, 700);
    page->show();
    context.network().disconnect();
    page->setSelected(true);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    ASSERT_TRUE(page->files().isEmpty());

    runTask(context.network().connect("127.0.0.1", device.port()));
    ASSERT_TRUE(waitUntil([&] { return !page->files().isEmpty(); }));
    EXPECT_EQ(page->storageBar()->segments().size(), 4) << "the usage is read again too";
}

// The page can go while a transfer it started still runs (the window closes mid-upload): the
// transfer goes on to its verified end without the page. Under AddressSanitizer, a flow still
// using the page's own flash client stops the run here.
TEST_F(AssetFilesPageTest, AnUploadOutlivesThePageThatStartedIt)
{
    showAndLoad();
    dialogs().queueOpen(OpenedFile{"/tmp/night.spre", "night.spre", presetFile("Night")});
    const auto verifies = countRequests("/assets/fonts/nor/verify");
    closePageOnFirst("/assets/fonts/nor/write"); // the device has the chunk; its answer finds no page
    QTest::mouseClick(page->uploadPresetButton(), Qt::LeftButton);
    ConfirmDialog *dialog = shownConfirmDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(answer(dialog, dialog->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return !page && *verifies == 1 && !awaitsReplyOn("/assets/fonts/nor/verify"); }));
}

// The same for the listing a refresh runs: closed while it asks for the fonts one by one, it asks
// for the rest and ends without the page.
TEST_F(AssetFilesPageTest, AListingOutlivesThePageThatStartedIt)
{
    showAndLoad();
    const auto fonts = std::count_if(page->files().begin(), page->files().end(), [](const AssetFile &f) { return f.type == AssetType::font; });
    ASSERT_GE(fonts, 2);
    const auto entries = countRequests("/assets/fonts/entry");
    closePageOnFirst("/assets/fonts/entry");
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !page && *entries == fonts && !awaitsReplyOn("/assets/fonts/entry"); }));
}

// A save that fails part-way (here the file-size limit stops the write, as a full disk would)
// leaves the file that was there as it was, and nothing beside it.
TEST_F(AssetFilesPageTest, AFailedDownloadLeavesTheExistingFileAsItWas)
{
    showAndLoad();
    QTemporaryDir dir;
    const QString path = dir.filePath("ring.png");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the ring saved last week");
    }
    dialogs().queueSave(path);
    {
        const FileSizeLimit limit(64); // the sprite's PNG is a few hundred bytes
        QTest::mouseClick(page->table()->actionButton(rowOf("ring"), AssetAction::download), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return dialogs().saveRequests.size() == 1; })); // the write follows at once
    }
    EXPECT_EQ(contentsOf(path), "the ring saved last week");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ring.png"});
    EXPECT_FALSE(CardNotice::visibleText(page).startsWith("saved "));

    // Without the limit the same download replaces it whole.
    dialogs().queueSave(path);
    QTest::mouseClick(page->table()->actionButton(rowOf("ring"), AssetAction::download), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialogs().saveRequests.size() == 2 && CardNotice::visibleText(page).startsWith("saved " + path); }));
    EXPECT_EQ(QImage(path).size(), QSize(32, 32));
}

// The text controls offer the fonts the catalog lists: the catalog is read again after a font goes
// up and after one is deleted, so they follow without a restart.
TEST_F(AssetFilesPageTest, FontUploadAndDeleteReloadTheFontCatalog)
{
    // Two small fonts instead of the seeded ones: each change rewrites the whole font blob.
    const QByteArray fonts = font_fixture::blob({{"Mono", "Regular", font_fixture::ttfWithGlyf(200)},
                                                 {"Sans", "Bold", font_fixture::ttfWithGlyf(300)}});
    flash->erase(0, fonts.size());
    ASSERT_EQ(flash->write(0, fonts), NorFlash::WriteResult::written);
    showAndLoad();
    dialogs().queueOpen(OpenedFile{"/fonts/Inter-Bold.ttf", "Inter-Bold.ttf", font_fixture::ttfWithGlyf(3000)});
    QTest::mouseClick(page->uploadFontButton(), Qt::LeftButton);
    auto *names = shownDialog<FontNamesDialog>();
    ASSERT_TRUE(names);
    EXPECT_EQ(names->familyField()->text(), "Inter");
    ASSERT_TRUE(answer(names, names->uploadButton()));
    ASSERT_TRUE(waitUntil([&] { return fontCatalog.isLoaded() && fontCatalog.families().contains("Inter"); }));
    EXPECT_EQ(fontCatalog.families(), (QStringList{"Mono", "Sans", "Inter"}));

    ASSERT_TRUE(waitUntil([&] { return rowOf("Inter") >= 0 && !page->isLoading(); }));
    QTest::mouseClick(page->table()->actionButton(rowOf("Inter"), AssetAction::remove), Qt::LeftButton);
    ConfirmDialog *confirm = shownConfirmDialog();
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(answer(confirm, confirm->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return fontCatalog.isLoaded() && !fontCatalog.families().contains("Inter"); }));
    EXPECT_EQ(fontCatalog.families(), (QStringList{"Mono", "Sans"}));
    ASSERT_TRUE(waitUntil([&] { return rowOf("Inter") < 0 && !page->isLoading(); })) << "the table follows too";
}

// What the page refuses before any device traffic is told in a red notice, as the flows' failures
// are: a font without outlines, and files over the cap for their kind, named with the limit.
TEST_F(AssetFilesPageTest, RefusedUploadsSayWhyInARedNotice)
{
    showAndLoad();
    const auto erases = countRequests("/assets/fonts/nor/erase");
    QTemporaryDir dir;
    const struct {
        AppButton *button;
        OpenedFile file;
        QString notice;
    } cases[] = {
        {page->uploadFontButton(), {"/fonts/Cff.ttf", "Cff.ttf", QByteArray(2000, '\0')},
         QString::fromUtf8("Font upload: font has no TrueType glyf outlines (OTF/CFF?) — convert to .ttf first (glyphtool rejects these too).")},
        {page->uploadFontButton(), {sparseFile(dir, "Giant.ttf", 5 * 1024 * 1024), "Giant.ttf", std::nullopt},
         "Font upload: Giant.ttf is 5.0 MB, too large for a font file (at most 4.0 MB)"},
        {page->uploadPresetButton(), {sparseFile(dir, "giant.spre", 300 * 1024), "giant.spre", std::nullopt},
         "giant.spre is 300.0 KB, too large for a preset file (at most 256.0 KB)"},
        {page->uploadSpriteButton(), {sparseFile(dir, "giant.png", 65 * 1024 * 1024), "giant.png", std::nullopt},
         "giant.png is 65.0 MB, too large for a sprite image (at most 64.0 MB)"},
    };
    for (const auto &c : cases) {
        dialogs().queueOpen(c.file);
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return CardNotice::visibleText(page) == c.notice; })) << CardNotice::visibleText(page).toStdString();
        EXPECT_EQ(page->window()->findChild<CardNotice *>()->tone(), NoticeTone::failure) << c.notice.toStdString();
        if (&c == &cases[0]) {
            spin(100ms); // for the screenshot only
            EXPECT_TRUE(renderAt(*page, 1).save(screenshotPath("files_font_upload_refused.png")));
        }
    }
    EXPECT_EQ(*erases, 0);
}

// The Qt file dialogs driven offscreen as a user would: choose a file, cancel, save under the
// suggested name. Guards against a dialog that blocks the event loop, a cancel read as a choice,
// a wrong name or contents, and a dialog left behind after it was answered.

#include "link/osc_error.h"
#include "platform/qt_file_dialogs.h"
#include "test_support.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts the coroutine without waiting for it, keeping its outcome.
template <typename T>
struct Pending {
    // Stays empty when the awaited task throws; in that case error carries the exception instead,
    // so a test reads done first and then one of the two.
    std::optional<T> result;
    // Set after either outcome, which is why the tests poll this flag rather than result.
    bool done = false;
    std::exception_ptr error;
};

template <typename T>
std::shared_ptr<Pending<T>> start(QCoro::Task<T> task)
{
    auto pending = std::make_shared<Pending<T>>();
    // The task and the shared state are passed as parameters, not lambda captures, so they are
    // moved into the coroutine frame; the lambda object is a temporary that is gone while the
    // coroutine is suspended. The returned QCoro::Task<> is dropped, so the outcome reaches the
    // caller only through pending.
    [](QCoro::Task<T> t, std::shared_ptr<Pending<T>> p) -> QCoro::Task<> {
        try {
            p->result.emplace(co_await std::move(t));
        } catch (...) {
            p->error = std::current_exception();
        }
        // Reached after the try and after the catch alike, so done is set whether the task
        // returned or threw.
        p->done = true;
    }(std::move(task), pending);
    return pending;
}

// Answered dialogs that are hidden but not yet deleted are skipped by the isVisible check, so this
// finds only the dialog still waiting for a user; it returns nullptr when there is none.
QFileDialog *shownDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QFileDialog *waitForDialog()
{
    QFileDialog *dialog = nullptr;
    // The assignment inside the predicate keeps the dialog it found. On timeout it stays nullptr,
    // which the callers catch with ASSERT_NE.
    waitUntil([&] { return (dialog = shownDialog()) != nullptr; });
    return dialog;
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_TRUE in a void helper returns from the helper only, not from the calling test. The
    // QFile destructor closes and flushes the file before the dialog reads it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(QtFileDialogs, OpenGivesPathNameAndContentsWhenAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("grade 1.cube");
    put(path, "LUT_3D_SIZE 2\n");
    QtFileDialogs dialogs;

    for (const bool withContents : {true, false}) {
        auto pending = start(dialogs.openFile({"Import 3D LUT (.cube)", FileKind::any, {}, withContents}));
        QFileDialog *dialog = waitForDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Import 3D LUT (.cube)");
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->selectFile(path);
        dialog->accept();
        ASSERT_TRUE(waitUntil([&] { return pending->done; }));
        ASSERT_FALSE(pending->error);
        // The outer optional means the task finished, and the inner one means a file was chosen.
        ASSERT_TRUE(pending->result && *pending->result);
        const OpenedFile &opened = **pending->result;
        EXPECT_EQ(opened.path, path);
        EXPECT_EQ(opened.name, "grade 1.cube");
        EXPECT_EQ(opened.contents, withContents ? std::optional<QByteArray>("LUT_3D_SIZE 2\n") : std::nullopt);
        EXPECT_TRUE(waitUntil([] { return shownDialog() == nullptr; }));
    }
}

TEST(QtFileDialogs, CancelGivesNothing)
{
    QtFileDialogs dialogs;
    auto opening = start(dialogs.openFile({}));
    QFileDialog *dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    ASSERT_TRUE(waitUntil([&] { return opening->done; }));
    // The outer optional is set and the inner one is empty: the task finished without a choice and
    // did not throw.
    EXPECT_EQ(opening->result, std::optional<std::optional<OpenedFile>>(std::nullopt));

    auto saving = start(dialogs.saveFile("Save Configuration", "default.config"));
    dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    ASSERT_TRUE(waitUntil([&] { return saving->done; }));
    EXPECT_EQ(saving->result, std::optional<std::optional<QString>>(std::nullopt));
}

TEST(QtFileDialogs, SaveOffersTheSuggestedNameWhereTheLastDialogEnded)
{
    QTemporaryDir dir;
    const QString opened = dir.filePath("firmware.bin");
    put(opened, "image");
    QtFileDialogs dialogs;
    auto opening = start(dialogs.openFile({"Select Firmware Image", FileKind::any, {}, false}));
    QFileDialog *dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(opened);
    dialog->accept();
    ASSERT_TRUE(waitUntil([&] { return opening->done; }));

    auto saving = start(dialogs.saveFile("Save Configuration", "default.config"));
    dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->windowTitle(), "Save Configuration");
    dialog->accept(); // the suggested name, as offered
    ASSERT_TRUE(waitUntil([&] { return saving->done; }));
    ASSERT_FALSE(saving->error);
    // The expected path joins the folder of the file chosen in the open dialog with the suggested
    // name, so the save dialog started in that folder.
    EXPECT_EQ(saving->result, std::optional<std::optional<QString>>(dir.filePath("default.config")));
    EXPECT_FALSE(QFile::exists(dir.filePath("default.config"))) << "the dialog only chooses";
}

TEST(QtFileDialogs, OpenOfAFileThatCannotBeReadThrows)
{
    QTemporaryDir dir;
    QtFileDialogs dialogs;
    auto opening = start(dialogs.openFile({"Upload preset (.spre)", FileKind::any, {}, true}));
    QFileDialog *dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    const QString path = dir.filePath("gone.spre");
    put(path, "x");
    dialog->selectFile(path);
    QFile::remove(path); // removed between the choice and the read
    // With ExistingFile mode, accept() checks that the chosen file exists and keeps the dialog
    // open when it does not. done() closes it as accepted with the missing file.
    dialog->done(QDialog::Accepted);
    ASSERT_TRUE(waitUntil([&] { return opening->done; }));
    EXPECT_TRUE(opening->error);
}

TEST(QtFileDialogs, FiltersFollowTheKindOfFile)
{
    EXPECT_EQ(fileDialogNameFilters(FileKind::any, {}), QStringList{});
    // Both the lower and the upper case of the extension are matched, and the label uses the upper
    // case.
    EXPECT_EQ(fileDialogNameFilters(FileKind::extensions, {"ttf"}), QStringList{"TTF files (*.ttf *.TTF)"});
    const QStringList images = fileDialogNameFilters(FileKind::images, {});
    ASSERT_EQ(images.size(), 1);
    for (const char *pattern : {"*.png", "*.jpg", "*.PNG"})
        EXPECT_TRUE(images.first().contains(pattern)) << images.first().toStdString();
}

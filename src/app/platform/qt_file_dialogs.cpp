/*
 * Creates a QFileDialog over the active window, opens it without blocking, and waits for its
 * finished or destroyed signal through a OneShot. openFile and saveFile both start in the folder
 * of the last path they returned and then remember the folder of the new one.
 * fileDialogNameFilters turns a FileKind into one name-filter entry whose patterns list each
 * extension in lower and upper case.
 */
#include "qt_file_dialogs.h"

#include "platform/files.h"
#include "support/one_shot.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>

namespace {

// Name filters match case-sensitively where the file system does, so both spellings are listed.
QString patternsFor(const QStringList &extensions)
{
    // Example: {"png", "JPG"} gives "*.png *.PNG *.jpg *.JPG". "7z" gives only "*.7z", because
    // both spellings are the same and the second is skipped.
    QStringList patterns;
    for (const QString &extension : extensions) {
        for (const QString &spelling : {extension.toLower(), extension.toUpper()}) {
            const QString pattern = QStringLiteral("*.") + spelling;
            if (!patterns.contains(pattern))
                patterns << pattern;
        }
    }
    return patterns.join(QLatin1Char(' '));
}

// Shows the dialog and resolves with the chosen path; nothing when cancelled, or when the dialog
// went away with the window it belonged to.
QCoro::Task<std::optional<QString>> choosePath(QFileDialog *dialog)
{
    // The QPointer becomes null if the dialog is destroyed during the wait, so the code after the
    // await never touches a deleted dialog.
    const QPointer<QFileDialog> alive(dialog);
    OneShot answered;
    int result = QDialog::Rejected;
    // The lambdas capture locals of the coroutine frame by reference. Their connections use
    // answered as context, so they are disconnected when the frame ends.
    QObject::connect(dialog, &QDialog::finished, &answered, [&](int code) {
        result = code;
        answered.fire();
    });
    // If the dialog is destroyed with its parent window, the wait still ends, and the null
    // QPointer turns the result into a cancellation.
    QObject::connect(dialog, &QObject::destroyed, &answered, [&] { answered.fire(); });
    dialog->open();
    co_await answered.wait(std::chrono::milliseconds{-1});
    if (!alive)
        co_return std::nullopt;
    const QStringList chosen = alive->selectedFiles();
    // The selection is read before deleteLater, and the dialog is freed once control returns to
    // the event loop.
    alive->deleteLater();
    // An accepted dialog with no selection, or with an empty first entry, counts as a
    // cancellation.
    if (result != QDialog::Accepted || chosen.isEmpty() || chosen.first().isEmpty())
        co_return std::nullopt;
    co_return chosen.first();
}

QFileDialog *newDialog(const QString &title, const QString &directory)
{
    // Over the active window (a sheet on macOS); on its own when there is none.
    auto *dialog = new QFileDialog(QApplication::activeWindow());
    // An empty title keeps Qt's default window title.
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->setDirectory(directory);
    return dialog;
}

} // namespace

QStringList fileDialogNameFilters(FileKind kind, const QStringList &extensions)
{
    switch (kind) {
    case FileKind::any:
        return {};
    case FileKind::images: {
        QStringList formats;
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            formats << QString::fromLatin1(format);
        // The filter covers every format QImageReader reports, each in both cases.
        return {QStringLiteral("Image files (%1)").arg(patternsFor(formats))};
    }
    case FileKind::extensions: {
        QStringList names;
        for (const QString &extension : extensions)
            names << extension.toUpper();
        // Example: {"ttf", "otf"} gives "TTF/OTF files (*.ttf *.TTF *.otf *.OTF)".
        return {QStringLiteral("%1 files (%2)").arg(names.join(QLatin1Char('/')), patternsFor(extensions))};
    }
    }
    // Reached only for a FileKind value outside the listed cases.
    return {};
}

QCoro::Task<std::optional<OpenedFile>> QtFileDialogs::openFile(OpenFileRequest request)
{
    QFileDialog *dialog = newDialog(request.title, _startDirectory());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = fileDialogNameFilters(request.kind, request.extensions);
    // With no filters, for FileKind::any, the dialog lists all files.
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    const std::optional<QString> path = co_await choosePath(dialog);
    if (!path)
        co_return std::nullopt;
    _remember(*path);
    // The name is the text after the last '/'; a path without '/' gives lastIndexOf -1, so the
    // whole path is used.
    OpenedFile opened{*path, path->mid(path->lastIndexOf(QLatin1Char('/')) + 1), std::nullopt};
    if (request.withContents)
        opened.contents = files::readBytes(*path);
    co_return opened;
}

QCoro::Task<std::optional<QString>> QtFileDialogs::saveFile(QString title, QString suggestedName)
{
    QFileDialog *dialog = newDialog(title, _startDirectory());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The suggested name pre-fills the file field.
    if (!suggestedName.isEmpty())
        dialog->selectFile(suggestedName);
    const std::optional<QString> path = co_await choosePath(dialog);
    // A cancelled save leaves the remembered folder unchanged.
    if (path)
        _remember(*path);
    co_return path;
}

QString QtFileDialogs::_startDirectory() const
{
    if (!_lastDirectory.isEmpty())
        return _lastDirectory;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Documents is used only if it exists as a folder; otherwise the dialog starts in the home
    // folder.
    return QFileInfo(documents).isDir() ? documents : QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

// absolutePath is the folder that holds the chosen file, not the file itself.
void QtFileDialogs::_remember(const QString &chosenPath) { _lastDirectory = QFileInfo(chosenPath).absolutePath(); }

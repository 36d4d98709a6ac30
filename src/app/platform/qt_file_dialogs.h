#pragma once
// The open and save dialogs on QFileDialog, shown window-modally over the active window without a
// nested event loop: the flow that asked awaits the user's answer while the window keeps painting.

#include "platform/file_dialogs.h"

#include <QString>

class QtFileDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<OpenedFile>> openFile(OpenFileRequest request) override;
    QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedName) override;

private:
    // Where the next dialog starts: where the last one ended, at first the user's documents.
    QString _startDirectory() const;
    void _remember(const QString &chosenPath);

    QString _lastDirectory;
};

// The dialog's name filters for a kind of file: none for any file.
QStringList fileDialogNameFilters(FileKind kind, const QStringList &extensions);

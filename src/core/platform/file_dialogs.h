#pragma once
// The native open and save dialogs, as every file flow uses them: a dialog only chooses; the caller
// reads or writes the file. Cancelling gives nothing; a failing dialog throws DelvoError.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

enum class FileKind { any, images, extensions };

struct OpenFileRequest {
    QString title;            // empty: the platform's default title
    FileKind kind = FileKind::any;
    QStringList extensions;   // without dots, for FileKind::extensions, e.g. {"ttf"}
    bool withContents = false;
};

struct OpenedFile {
    QString path;
    QString name;                       // the part after the last "/"
    std::optional<QByteArray> contents; // when asked for (callers read the path when it is missing)
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QCoro::Task<std::optional<OpenedFile>> openFile(OpenFileRequest request) = 0;
    // The chosen path, or nothing when cancelled.
    virtual QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedName) = 0;
};

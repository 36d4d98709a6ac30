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

// For tests: answers each dialog with the next queued answer (nothing = cancelled) and records what
// was asked.
class FakeFileDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<OpenedFile>> openFile(OpenFileRequest request) override;
    QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedName) override;

    void queueOpen(std::optional<OpenedFile> answer) { _openAnswers.append(std::move(answer)); }
    void queueSave(std::optional<QString> answer) { _saveAnswers.append(std::move(answer)); }
    // The next dialog throws DelvoError(message).
    void failNext(QString message) { _failure = std::move(message); }

    QList<OpenFileRequest> openRequests;
    QList<std::pair<QString, QString>> saveRequests; // title, suggested name

private:
    QList<std::optional<OpenedFile>> _openAnswers;
    QList<std::optional<QString>> _saveAnswers;
    QString _failure;
};

/*
 * Each call is recorded; then a set failure is thrown once and cleared, otherwise the next queued
 * answer is taken, or nothing when the queue is empty.
 */
#include "file_dialogs.h"

#include "link/osc_error.h"

QCoro::Task<std::optional<OpenedFile>> FakeFileDialogs::openFile(OpenFileRequest request)
{
    // Recorded before the failure check, so a failing call still shows in the requests.
    openRequests.append(request);
    if (!_failure.isEmpty())
        throw DelvoError(std::exchange(_failure, {}));
    if (_openAnswers.isEmpty())
        co_return std::nullopt;
    co_return _openAnswers.takeFirst();
}

QCoro::Task<std::optional<QString>> FakeFileDialogs::saveFile(QString title, QString suggestedName)
{
    saveRequests.append({title, suggestedName});
    if (!_failure.isEmpty())
        throw DelvoError(std::exchange(_failure, {}));
    if (_saveAnswers.isEmpty())
        co_return std::nullopt;
    co_return _saveAnswers.takeFirst();
}

#pragma once
// The error object of the system: an exception carrying the message text a user or developer sees.

#include <QString>

#include <stdexcept>

class DelvoError : public std::runtime_error {
public:
    explicit DelvoError(const QString &message)
        : std::runtime_error(message.toStdString()), _message(message) {}
    const QString &message() const { return _message; }

private:
    QString _message;
};

// Reading or writing a file failed (no such file, no permission, disk full).
class FileSystemError : public DelvoError {
public:
    using DelvoError::DelvoError;
};

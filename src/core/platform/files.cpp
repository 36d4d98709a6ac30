#include "files.h"

#include "support/delvo_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace files {
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return bytes;
}

QString readText(const QString &path)
{
    return QString::fromUtf8(readBytes(path));
}

qint64 length(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw FileSystemError(QStringLiteral("Cannot read %1: no such file").arg(path));
    return info.size();
}

QByteArray readHead(const QString &path, qint64 count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return file.read(std::max<qint64>(0, count));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileSystemError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // A short file is written into QSaveFile's buffer and reaches the disk at commit, whose close
    // drops a failure to flush it (the disk took only part): the flush is checked here instead.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = qt_error_string(errno); // Qt's own text for a short flush is "Unknown error"
        file.cancelWriting();
        throw FileSystemError(QStringLiteral("Cannot write %1: %2").arg(path, why));
    }
    if (!file.commit())
        throw FileSystemError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

void writeText(const QString &path, const QString &text)
{
    writeBytes(path, text.toUtf8());
}

} // namespace files

#include "capped_file.h"

#include "asset_error_text.h"
#include "storage_summary.h"

#include "platform/file_dialogs.h"
#include "support/delvo_error.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace capped_file {

namespace {

// size: what the file holds, when that is known.
AssetNotice tooLarge(const QString &name, std::optional<qint64> size, qint64 maxBytes, const QString &what)
{
    const QString limit = storage_summary::sizeText(maxBytes);
    if (!size)
        return AssetNotice(QStringLiteral("%1 is too large for a %2 (at most %3)").arg(name, what, limit));
    return AssetNotice(QStringLiteral("%1 is %2, too large for a %3 (at most %4)")
                           .arg(name, storage_summary::sizeText(*size), what, limit));
}

// name: how the user knows the file (what the dialog showed, or the path's last part).
QByteArray readNamed(const QString &path, const QString &name, qint64 maxBytes, const QString &what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    // The size a regular file reports is refused before anything is read; pipes and devices
    // report none, and a file may grow, so the read itself stops at the cap too.
    if (file.size() > maxBytes)
        throw tooLarge(name, file.size(), maxBytes, what);
    QByteArray bytes;
    bytes.reserve(qsizetype(file.size()));
    char chunk[64 * 1024];
    qint64 got = 0;
    while ((got = file.read(chunk, sizeof chunk)) > 0) {
        if (bytes.size() + got > maxBytes)
            throw tooLarge(name, std::nullopt, maxBytes, what);
        bytes.append(chunk, qsizetype(got));
    }
    if (got < 0)
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return bytes;
}

} // namespace

QByteArray read(const QString &path, qint64 maxBytes, const QString &what)
{
    return readNamed(path, QFileInfo(path).fileName(), maxBytes, what);
}

QByteArray contentsOf(const OpenedFile &file, qint64 maxBytes, const QString &what)
{
    if (!file.contents)
        return readNamed(file.path, file.name.isEmpty() ? QFileInfo(file.path).fileName() : file.name, maxBytes, what);
    if (file.contents->size() > maxBytes)
        throw tooLarge(file.name, file.contents->size(), maxBytes, what);
    return *file.contents;
}

} // namespace capped_file
